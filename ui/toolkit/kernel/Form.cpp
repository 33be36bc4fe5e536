#include "ui/toolkit/kernel/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <string>

#include "ui/toolkit/kernel/ButtonControl.h"
#include "ui/toolkit/kernel/ErrorGuard.h"
#include "ui/toolkit/kernel/Errors.h"
#include "ui/toolkit/kernel/InputRouting.h"
#include "ui/toolkit/kernel/KeyCodes.h"
#include "ui/toolkit/kernel/QtText.h"
#include "ui/toolkit/kernel/RoutedWidget.h"
#include "ui/toolkit/kernel/TabWalk.h"
#include "ui/toolkit/window/WindowPlacement.h"
#include "ui/toolkit/window/WindowSizeRule.h"

namespace kalvora::toolkit {

namespace {

FocusCause KeyboardCause(WalkDirection direction) {
    return direction == WalkDirection::Forward ? FocusCause::Tab : FocusCause::Backtab;
}

class FormWidget : public Routed<QWidget> {
  public:
    explicit FormWidget(TForm& form) : Routed<QWidget>(form, nullptr), form_(form) {}

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            RunGuarded([this] { form_.WindowActivated(); });
        }
        return Routed<QWidget>::event(event);
    }

    void closeEvent(QCloseEvent* event) override {
        // Nothing vetoes a close. The main window's close ends the program; any other window
        // only hides and keeps its place and its controls for the next showing.
        event->accept();
        if (form_.IsMainForm()) {
            QCoreApplication::quit();
        } else {
            form_.Hiding();
        }
    }

  private:
    TForm& form_;
};

}  // namespace

TForm::TForm(const FormProperties& properties, std::span<const ControlRow> rows)
    : properties_(properties) {
    CheckLayout(properties.Name, rows);
    SetVisible(false);  // windows are created hidden
    Place(nullptr, ControlRow{.Name = properties.Name,
                              .Kind = nullptr,
                              .Width = properties.ClientWidth,
                              .Height = properties.ClientHeight,
                              .Caption = properties.Caption,
                              .Style = {.Font = properties.Font}});
    try {
        Build(rows);
    } catch (...) {
        delete Widget();  // no destructor runs for a form that failed to build
        throw;
    }
}

TForm::~TForm() {
    // The widgets go first: while Qt deletes them they may still call into their controls.
    delete Widget();
    controls_.clear();
}

QWidget* TForm::CreateWidget(QWidget*, const ControlRow&) {
    auto* window = new FormWidget(*this);
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (properties_.BorderStyle == BorderStyle::Single) {
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    } else {
        // A dialog frame on a window of its own: not kept with (transient for) another window,
        // so that the main window can come in front of it.
        flags =
            Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    }
    window->setWindowFlags(flags);
    sizeRule_ = new WindowSizeRule(*window, properties_.BorderStyle == BorderStyle::Single);
    window->setAutoFillBackground(true);
    return window;
}

void TForm::CaptionChanged() {
    Widget()->setWindowTitle(ToQString(Caption()));
}

void TForm::BoundsChanged() {
    // A form's bounds are its client size; the border is not resizable.
    sizeRule_->SetSize(QSize(Width(), Height()));
}

void TForm::Build(std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
        auto* parent =
            row.Parent.empty() ? this : dynamic_cast<TWinControl*>(FindControl(row.Parent));
        if (parent == nullptr) {
            throw ELayoutError("Layout of " + std::string(properties_.Name) + ": '" +
                               std::string(row.Name) + "' names the parent '" +
                               std::string(row.Parent) + "', which cannot hold controls");
        }
        std::unique_ptr<TControl> control = row.Kind();
        control->Place(parent, row);
        if (auto* windowed = dynamic_cast<TWinControl*>(control.get());
            windowed != nullptr && row.TabOrder != kNoTabOrder) {
            windowed->SetTabOrder(row.TabOrder);
        }
        if (auto* button = dynamic_cast<TButtonControl*>(control.get())) {
            focus_.AddButton(*button);
        }
        controls_.push_back(std::move(control));
    }
    // Accessible names from other controls' captions, once all of them exist; labels among
    // those controls are linked to the control they name.
    for (const ControlRow& row : rows) {
        if (row.Style.LabeledBy.empty()) {
            continue;
        }
        TControl& control = Find<TControl>(row.Name);
        QStringList captions;
        for (TControl* labeling : ControlsNamed(row.Style.LabeledBy)) {
            captions << ToQString(labeling->Caption());
            labeling->LinkAsLabelOf(control);
        }
        control.Widget()->setAccessibleName(captions.join(u' '));
    }
}

std::vector<TControl*> TForm::ControlsNamed(std::string_view names) const {
    std::vector<TControl*> controls;
    for (const QString& name : ToQString(names).split(u' ', Qt::SkipEmptyParts)) {
        controls.push_back(&Find<TControl>(name.toStdString()));
    }
    return controls;
}

TControl* TForm::FindControl(std::string_view name) const {
    for (const auto& control : controls_) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

void TForm::ThrowNoSuchControl(std::string_view name) {
    throw EInvalidOperation("No control '" + std::string(name) + "' of the expected kind");
}

void TForm::DialogKey(DialogKeyNotification& notification) {
    const ShiftState keys = notification.Modifiers;
    TWinControl* active = ActiveControl();
    if (!keys.Alt && !keys.Ctrl && notification.KeyCode == vk::Tab) {
        const auto direction = keys.Shift ? WalkDirection::Backward : WalkDirection::Forward;
        if (TWinControl* next =
                FindNextControl(WalkList(), *this, active, direction, WalkMode::TabStops)) {
            FocusControl(*next, KeyboardCause(direction));
        }
        notification.Result = 1;
        return;
    }
    if (!keys.Alt && IsArrowKey(notification.KeyCode)) {
        if (active == nullptr) {
            return;
        }
        const bool forward = notification.KeyCode == vk::Right || notification.KeyCode == vk::Down;
        const auto direction = forward ? WalkDirection::Forward : WalkDirection::Backward;
        if (TWinControl* next =
                FindNextControl(*active->Parent(), active, direction, WalkMode::Siblings)) {
            FocusControl(*next, KeyboardCause(direction));
        }
        notification.Result = 1;
        return;
    }
    OfferToChildren(notification);
}

void TForm::Show() {
    QWidget* window = Widget();
    const bool shownAlready = window->isVisible();
    if (QWidget* active = QApplication::activeWindow(); active != window) {
        activeBeforeShow_ = active;
    }
    if (!placed_) {
        placed_ = true;
        // The native window first: its size hints decide the frame, which counts in the centering.
        window->winId();
        sizeRule_->Apply();
        PlaceByPositionRule();
    }
    SetVisible(true);
    // A shown window that the user minimized comes back in its normal state.
    if (shownAlready && window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    if (!window->testAttribute(Qt::WA_ShowWithoutActivating)) {
        window->raise();
        window->activateWindow();
    }
}

void TForm::PlaceByPositionRule() {
    if (properties_.Position == FormPosition::ScreenCenter) {
        CenterOnActiveScreen(*Widget());
    } else {
        CenterOnDesktop(*Widget());
    }
}

void TForm::Hide() {
    Hiding();
    SetVisible(false);
}

void TForm::Hiding() {
    if (!Widget()->isActiveWindow() || activeBeforeShow_ == nullptr) {
        return;
    }
    // Once the hide is through: hiding the active window deactivates it, which would undo an
    // activation asked for now.
    QTimer::singleShot(0, activeBeforeShow_, [window = activeBeforeShow_] {
        if (window != nullptr && window->isVisible()) {
            window->activateWindow();
        }
    });
}

void TForm::Close() {
    Widget()->close();
}

void TForm::WindowActivated() {
    focus_.WindowActivated();
    if (properties_.BorderStyle == BorderStyle::Dialog) {
        announcements_.DialogActivated();
    }
}

}  // namespace kalvora::toolkit
