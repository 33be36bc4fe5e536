#pragma once

#include <span>
#include <vector>

namespace kalvora::toolkit {

class TButtonControl;
class TWinControl;

// Why the focus moves. Tab and Backtab are the keyboard's moves (Tab, Enter, the arrows) in
// their direction; a mouse press leaves the caret where it pressed; Program is a handler's move
// or the first focus of a window.
enum class FocusCause { Tab, Backtab, Mouse, Program };

// The focus state of one window: its active control, its entered control (the control that last
// received an enter notification and has not received its exit notification since), and through
// them the buttons' active marks. Every move goes through FocusControl; Qt's focus follows.
class FocusModel {
  public:
    explicit FocusModel(TWinControl& window) : window_(window), enteredControl_(&window) {}
    FocusModel(const FocusModel&) = delete;
    FocusModel& operator=(const FocusModel&) = delete;

    TWinControl* ActiveControl() const { return activeControl_; }

    // Gives the control the focus: the exit notifications innermost first, then the enter
    // notifications outermost first. A handler that moves the focus itself ends this move where
    // it put the focus. Throws EInvalidOperation when the control cannot take the focus.
    void FocusControl(TWinControl& target, FocusCause cause);

    // The window became active: the first time, the first tab stop takes the focus; later the
    // focus returns to the active control without exit or enter notifications.
    void WindowActivated();

    // A button whose active mark follows the focus.
    void AddButton(TButtonControl& button) { buttons_.push_back(&button); }

    // The window's walk list, made again only after the layout has changed.
    std::span<TWinControl* const> WalkList();
    void LayoutChanged() { walkListStale_ = true; }

  private:
    // The exit and enter notifications of a move; false when a handler moved the focus.
    bool SendNotifications(TWinControl& target, FocusCause cause, unsigned thisMove);
    void SettleActiveMarks(const TWinControl& focused);

    TWinControl& window_;
    TWinControl* activeControl_ = nullptr;
    TWinControl* enteredControl_;  // before the first focus, the window itself
    unsigned moves_ = 0;           // counts moves, so that a move sees a nested one
    std::vector<TButtonControl*> buttons_;
    std::vector<TWinControl*> walkList_;
    bool walkListStale_ = true;
};

}  // namespace kalvora::toolkit
