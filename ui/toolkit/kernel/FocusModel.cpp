#include "ui/toolkit/kernel/FocusModel.h"

#include <QWidget>

#include "ui/toolkit/kernel/ButtonControl.h"
#include "ui/toolkit/kernel/Errors.h"
#include "ui/toolkit/kernel/TabWalk.h"

namespace kalvora::toolkit {

namespace {

Qt::FocusReason QtReason(FocusCause cause) {
    switch (cause) {
        case FocusCause::Tab:
            return Qt::TabFocusReason;
        case FocusCause::Backtab:
            return Qt::BacktabFocusReason;
        case FocusCause::Mouse:
            return Qt::MouseFocusReason;
        case FocusCause::Program:
            break;
    }
    return Qt::OtherFocusReason;
}

// The child of `from` that contains `target`; `target` lies inside `from`.
TWinControl& ChildOnTheWayTo(const TWinControl& from, TWinControl& target) {
    TWinControl* step = &target;
    while (step->Parent() != &from) {
        step = step->Parent();
    }
    return *step;
}

}  // namespace

void FocusModel::FocusControl(TWinControl& target, FocusCause cause) {
    // Nothing to do when the control has the focus already.
    if (&target == activeControl_) {
        return;
    }
    if (!target.CanFocus()) {
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    }
    // The control becomes the active one at once, so that an exit handler sees where the focus
    // is going; Qt's focus follows.
    const unsigned thisMove = ++moves_;
    activeControl_ = &target;
    target.Widget()->setFocus(QtReason(cause));

    // The notifications. A handler that fails leaves the focus where the move put it; the marks
    // still follow, so that a focused button that lost an exit handler's error takes Enter.
    bool completed = false;
    try {
        completed = SendNotifications(target, cause, thisMove);
    } catch (...) {
        SettleActiveMarks(*activeControl_);
        throw;
    }
    // Only a move that ran to its end settles the marks: a nested move settled them already.
    if (completed) {
        SettleActiveMarks(target);
    }
}

bool FocusModel::SendNotifications(TWinControl& target, FocusCause cause, unsigned thisMove) {
    // Exit notifications, innermost first, up to the first container that holds the target.
    // The entered control moves up before each handler runs, so that a move the handler starts
    // continues from the right place.
    while (!target.IsWithin(*enteredControl_)) {
        TWinControl& leaving = *enteredControl_;
        enteredControl_ = leaving.Parent();
        if (leaving.OnExit) {
            leaving.OnExit();
            if (moves_ != thisMove) {
                return false;  // the handler's own move took this one's place
            }
        }
    }
    // Enter notifications, outermost first, the target last.
    while (enteredControl_ != &target) {
        TWinControl& entering = ChildOnTheWayTo(*enteredControl_, target);
        enteredControl_ = &entering;
        entering.Entering(cause == FocusCause::Mouse);
        if (entering.OnEnter) {
            entering.OnEnter();
            if (moves_ != thisMove) {
                return false;
            }
        }
    }
    return true;
}

void FocusModel::SettleActiveMarks(const TWinControl& focused) {
    const bool focusOnAButton = dynamic_cast<const TButtonControl*>(&focused) != nullptr;
    for (TButtonControl* button : buttons_) {
        button->FocusMoved(focused, focusOnAButton);
    }
}

void FocusModel::WindowActivated() {
    if (activeControl_ == nullptr) {
        if (TWinControl* first = FindNextControl(WalkList(), window_, nullptr,
                                                 WalkDirection::Forward, WalkMode::TabStops)) {
            FocusControl(*first, FocusCause::Program);
        }
    } else if (!activeControl_->Widget()->hasFocus()) {
        activeControl_->Widget()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

std::span<TWinControl* const> FocusModel::WalkList() {
    if (walkListStale_) {
        walkList_ = toolkit::WalkList(window_);
        walkListStale_ = false;
    }
    return walkList_;
}

}  // namespace kalvora::toolkit
