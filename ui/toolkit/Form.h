#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Layout.h"
#include "worksheet/Exception.h"

class QKeyEvent;

namespace kalvora::toolkit {

class TButton;

enum class FocusCause { Keyboard, Mouse, Program };

// An operation the window cannot carry out, such as focusing a hidden or disabled control.
class EInvalidOperation : public Exception {
  public:
    using Exception::Exception;
};

// A top-level window built from a layout table. It owns the window's focus state (the active
// control, the entered control and through them the buttons' active marks) and applies the
// window's dialog-key rule; Qt's own focus chain and Tab handling play no part.
class TForm : public TWinControl {
  public:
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

    TWinControl* ActiveControl() const { return activeControl_; }

    // Gives control the focus: the exit notifications innermost first, then the enter
    // notifications outermost first. A handler that moves the focus itself ends this move where
    // it put the focus. Throws EInvalidOperation when the control cannot take the focus.
    void FocusControl(TWinControl& control, FocusCause cause = FocusCause::Program);

    // The window's dialog-key rule: Tab walks the tab stops, an arrow walks the siblings of the
    // active control, anything else is offered to the controls.
    void DialogKey(DialogKeyNotification& notification) override;

    // Routes a key press aimed at one of this window's widgets. Returns true when the key was
    // consumed, in which case the widget must not see it.
    bool RouteKeyPress(const QKeyEvent& event);
    // Runs before a mouse press reaches control's widget. Returns false when the press must be
    // dropped because a modal box opened meanwhile.
    bool BeforeMousePress(TWinControl& control);

    // The state of Shift, Ctrl and Alt for the key press being handled.
    ShiftState KeyboardState() const;

    // Makes the window visible and brings it to the front; the first time it is also placed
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
    // The captions of the named controls (space separated), joined by spaces.
    QString CaptionsOf(const QString& names) const;
    TWinControl* ChildOnTheWayTo(TWinControl& from, TWinControl& target) const;
    // The exit and enter notifications of a move; false when a handler moved the focus.
    bool SendFocusNotifications(TWinControl& target, FocusCause cause, unsigned thisMove);
    void SettleActiveMarks(TWinControl& focused);
    // The walk list of the whole window, made again only when the layout has changed.
    std::span<TWinControl* const> WindowWalkList();
    void PlaceByPositionRule();

    FormProperties properties_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<TButton*> buttons_;
    std::vector<TWinControl*> walkList_;
    std::optional<unsigned> walkListVersion_;
    TWinControl* activeControl_ = nullptr;
    TWinControl* enteredControl_ = this;  // before the first focus, the window itself
    unsigned focusMoves_ = 0;             // counts moves, so that a move sees a nested one
    const ShiftState* routedKeyState_ = nullptr;
    int modalResult_ = 0;
    bool placed_ = false;
    bool isMainForm_ = false;
    std::optional<QSize> placedFrameSize_;  // frame size the first placement assumed
    QPointer<QWidget> activeBeforeShow_;
};

// Entry points for the widgets of our controls.
bool RouteKeyPress(TWinControl& receiver, const QKeyEvent& event);
bool BeforeMousePress(TWinControl& receiver);

}  // namespace kalvora::toolkit
