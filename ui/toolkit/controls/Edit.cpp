#include "ui/toolkit/controls/Edit.h"

#include <QLineEdit>
#include <limits>

#include "ui/toolkit/kernel/ErrorGuard.h"
#include "ui/toolkit/kernel/Layout.h"
#include "ui/toolkit/kernel/QtText.h"
#include "ui/toolkit/kernel/RoutedWidget.h"

namespace kalvora::toolkit {

namespace {

class EditWidget : public Routed<QLineEdit> {
  public:
    using Routed<QLineEdit>::Routed;

  protected:
    // The focus model selects the text when the enter notification arrives, after the exit
    // handlers of the control the focus left; a line edit would select it on a Tab's focus-in.
    void focusInEvent(QFocusEvent* event) override {
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
            QFocusEvent withoutSelection(QEvent::FocusIn, Qt::OtherFocusReason);
            Routed<QLineEdit>::focusInEvent(&withoutSelection);
            return;
        }
        Routed<QLineEdit>::focusInEvent(event);
    }
};

}  // namespace

QWidget* TEdit::CreateWidget(QWidget* parentWidget, const ControlRow& row) {
    auto* line = new EditWidget(*this, parentWidget);
    line->setReadOnly(row.Style.ReadOnly);
    // No limit of our own: Qt's default of 32767 characters would cut a long paste silently.
    line->setMaxLength(std::numeric_limits<int>::max());
    line->setAcceptDrops(false);
    QObject::connect(line, &QLineEdit::textChanged, [this](const QString& text) {
        FitFontTo(text);  // typed or pasted characters its face may lack
        if (OnChange) {
            RunGuarded(OnChange);
        }
    });
    return line;
}

QLineEdit* TEdit::Line() const {
    return static_cast<QLineEdit*>(Widget());
}

std::string TEdit::Text() const {
    return ToStdString(Line()->text());
}

bool TEdit::ReadOnly() const {
    return Line()->isReadOnly();
}

void TEdit::CaptionChanged() {
    QLineEdit& line = *Line();
    const QString text = ToQString(TControl::Caption());  // the text just set, not the shown one
    FitFontTo(text);
    line.setText(text);
    line.setCursorPosition(0);  // a long figure shows its leading digits
}

void TEdit::Entering(bool byMouse) {
    QLineEdit& line = *Line();
    const bool wholeTextSelected =
        line.selectionStart() == 0 && line.selectionLength() == line.text().size();
    if (autoSelect_ && !byMouse && !wholeTextSelected) {
        line.selectAll();
    }
}

}  // namespace kalvora::toolkit
