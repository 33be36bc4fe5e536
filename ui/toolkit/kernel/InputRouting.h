#pragma once

#include "ui/toolkit/kernel/DialogKey.h"

class QKeyEvent;

namespace kalvora::toolkit {

class TWinControl;

// Entry points for the widgets of our controls; both run under the error guard.
// A key press aimed at receiver's widget: true when the window consumed it, in which case the
// widget must not see it.
bool RouteKeyPress(TWinControl& receiver, const QKeyEvent& event);
// Before a mouse press reaches receiver's widget: a control that takes the focus on a press
// takes it now. False when the press must be dropped because a modal box opened meanwhile.
bool BeforeMousePress(TWinControl& receiver);

// A modal box is opening: a pending mouse press is canceled (the grab is released and a
// half-pressed button pops up without clicking), and a focus move that a press started learns
// that the press must not go on.
void CancelPendingMousePress();

}  // namespace kalvora::toolkit
