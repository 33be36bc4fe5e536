#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "ui/toolkit/kernel/Announcements.h"
#include "ui/toolkit/kernel/Control.h"
#include "ui/toolkit/kernel/FocusModel.h"
#include "ui/toolkit/kernel/Layout.h"

namespace kalvora::toolkit {

class WindowSizeRule;

// A top-level window built from a layout table. It owns its controls and its focus model, and
// runs the window's life cycle: first placement, showing, activation, hiding and closing.
class TForm : public TWinControl {
  public:
    // Throws ELayoutError when a row repeats a name or names a parent that is unknown or comes
    // after it.
    TForm(const FormProperties& properties, std::span<const ControlRow> rows);
    ~TForm() override;

    // The control of the layout table with this name; throws when there is none or it has
    // another kind.
    template <class T>
    T& Find(std::string_view name) const {
        T* control = dynamic_cast<T*>(FindControl(name));
        if (control == nullptr) {
            ThrowNoSuchControl(name);
        }
        return *control;
    }
    TControl* FindControl(std::string_view name) const;
    // Controls in creation order (the form itself excluded).
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

    TWinControl* ActiveControl() const { return focus_.ActiveControl(); }
    void FocusControl(TWinControl& control, FocusCause cause = FocusCause::Program) {
        focus_.FocusControl(control, cause);
    }
    std::span<TWinControl* const> WalkList() { return focus_.WalkList(); }
    // A control was placed into the window or its tab order changed.
    void LayoutChanged() { focus_.LayoutChanged(); }

    // The window's dialog-key rule: Tab walks the window's tab stops, an arrow walks the siblings
    // of the active control, anything else is offered to the controls. Each rule first chooses
    // the next control, then moves the focus there. The modifiers are the notification's own.
    void DialogKey(DialogKeyNotification& notification) override;

    // Makes the window visible and brings it to the front; a shown window that the user
    // minimized comes back in its normal state. The first time the window is also placed
    // according to its position rule.
    void Show();
    void Hide();
    // Asks the window to close; the main window then ends the program, any other hides.
    void Close();

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // The application's main window ends the program when it closes.
    bool IsMainForm() const { return isMainForm_; }
    void SetMainForm(bool isMainForm) { isMainForm_ = isMainForm; }

    // The program wrote the caption of a live control of the window.
    void LiveCaptionWritten(TControl& control) { announcements_.Written(control); }

    // The window became the active one.
    void WindowActivated();
    // The window is being hidden; when it was the active one, the window that was active
    // before it was shown becomes active again.
    void Hiding();

  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
    void CaptionChanged() override;
    void BoundsChanged() override;

  private:
    void Build(std::span<const ControlRow> rows);
    [[noreturn]] static void ThrowNoSuchControl(std::string_view name);
    // The controls named in a space-separated list.
    std::vector<TControl*> ControlsNamed(std::string_view names) const;
    void PlaceByPositionRule();

    FormProperties properties_;
    std::vector<std::unique_ptr<TControl>> controls_;
    FocusModel focus_{*this};
    Announcements announcements_{*this};
    int modalResult_ = 0;
    bool placed_ = false;
    bool isMainForm_ = false;
    WindowSizeRule* sizeRule_ = nullptr;  // a child of the window
    QPointer<QWidget> activeBeforeShow_;
};

}  // namespace kalvora::toolkit
