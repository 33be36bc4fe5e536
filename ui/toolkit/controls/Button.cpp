/*
 * Creates a Routed QPushButton whose Qt default frame mirrors marked_, and sends both Qt clicks
 * and dialog keys to Click. DialogKey decides whether Enter or Esc presses this button, and
 * FocusMoved recomputes the mark as the focus moves. SetMarked and CaptionChanged cast Widget() to
 * the QPushButton that CreateWidget made.
 */
#include "ui/toolkit/controls/Button.h"

#include <QPushButton>

#include "ui/toolkit/kernel/ErrorGuard.h"
#include "ui/toolkit/kernel/Form.h"
#include "ui/toolkit/kernel/InputRouting.h"
#include "ui/toolkit/kernel/Layout.h"
#include "ui/toolkit/kernel/QtText.h"
#include "ui/toolkit/kernel/RoutedWidget.h"

namespace kalvora::toolkit {

namespace {

// Ignored Enter events go on to the parent widget instead of pressing the button.
class ButtonWidget : public Routed<QPushButton> {
  public:
    using Routed<QPushButton>::Routed;

  protected:
    // Enter reaches a button only through the window's dialog keys; a Shift+Enter or Ctrl+Enter
    // that nobody took must not press it.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();
            return;
        }
        Routed<QPushButton>::keyPressEvent(event);
    }
};

}  // namespace

QWidget* TButton::CreateWidget(QWidget* parentWidget, const ControlRow& row) {
    default_ = row.Style.Default;
    cancel_ = row.Style.Cancel;
    modalResult_ = row.Style.ModalResult;
    auto* button = new ButtonWidget(*this, parentWidget);
    // With autoDefault off, Qt does not mark a focused button on its own; SetMarked alone sets the
    // frame.
    button->setAutoDefault(false);
    // A click (mouse or Space) comes from Qt; Enter and Esc come from DialogKey.
    QObject::connect(button, &QPushButton::clicked, [this] { RunGuarded([this] { Click(); }); });
    marked_ = default_;  // a new button's mark is its Default flag
    button->setDefault(marked_);
    return button;
}

void TButton::CaptionChanged() {
    auto* button = static_cast<QPushButton*>(Widget());
    const QString caption = ToQString(Caption());
    FitFontTo(caption);
    button->setText(caption);
    button->setAccessibleName(QString(caption).remove(u'&'));
}

void TButton::Click() {
    // The form's result is set before OnClick runs, so the handler can still change it.
    if (modalResult_ != 0) {
        if (TForm* form = Form()) {
            form->SetModalResult(modalResult_);
        }
    }
    if (OnClick) {
        OnClick();
    }
}

void TButton::DialogKey(DialogKeyNotification& notification) {
    const ShiftState keys = notification.Modifiers;
    // Enter acts only on the marked button and Esc only on a Cancel button, and only without
    // Shift, Ctrl or Alt and only while the button can take the focus; any other key goes to the
    // base class.
    const bool acts = ((notification.KeyCode == vk::Enter && marked_) ||
                       (notification.KeyCode == vk::Escape && cancel_)) &&
                      !keys.Shift && !keys.Ctrl && (notification.KeyData & kAltKeyDataBit) == 0 &&
                      CanFocus();
    if (!acts) {
        TWinControl::DialogKey(notification);
        return;
    }
    // Reports the key as used before the click runs.
    notification.Result = 1;
    Click();
}

void TButton::FocusMoved(const TWinControl& focused, bool focusOnAButton) {
    // Focus on another button clears the mark; focus on an edit or other non-button restores the
    // Default flag.
    SetMarked(focusOnAButton ? &focused == this : default_);
}

void TButton::SetMarked(bool marked) {
    // Unchanged marks return early, so the widget is only touched on a real change.
    if (marked == marked_) {
        return;
    }
    marked_ = marked;
    static_cast<QPushButton*>(Widget())->setDefault(marked);
}

}  // namespace kalvora::toolkit
