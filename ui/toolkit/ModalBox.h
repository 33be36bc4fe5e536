#pragma once

class QWidget;

namespace kalvora::toolkit {

// Counts the modal boxes opened so far; a mouse press compares it before and after its focus
// move to learn whether a box opened meanwhile.
unsigned ModalBoxGeneration();

// Every modal box calls this before it opens: a pending mouse press is cancelled (the grab is
// released and a half-pressed button pops up without clicking).
void BeginModalBox();

// Centres a top-level window on the screen of the window that is active now (the primary screen
// when none is), frame included; a negative position becomes 0.
void CentreOnActiveScreen(QWidget& window);

}  // namespace kalvora::toolkit
