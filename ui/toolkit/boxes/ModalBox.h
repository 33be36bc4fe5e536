#pragma once

class QDialog;
class QWidget;

namespace kalvora::toolkit {

// Runs a box modally for the whole application and returns its answer. First a pending mouse
// press is canceled (the grab is released and a half-pressed button pops up without clicking);
// the box is centered on the active window's screen when it shows; afterwards the window that
// was active before is activated again.
int RunModalBox(QDialog& box);

}  // namespace kalvora::toolkit
