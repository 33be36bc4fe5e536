#pragma once

class QDialog;
class QWidget;

namespace kalvora::toolkit {

// Runs a box modally for the whole application and returns its answer. First a pending mouse
// press is canceled (the grab is released and a half-pressed button pops up without clicking);
// the box is centered on the active window's screen when it shows. While it runs it stays within
// the user's reach: a click on a window it blocks, or that window's activation, restores, raises
// and activates it, and it is minimized and restored with the window that was active when it
// opened. Afterwards that window is activated again.
int RunModalBox(QDialog& box);

}  // namespace kalvora::toolkit
