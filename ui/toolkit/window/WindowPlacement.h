#pragma once

class QWidget;

namespace kalvora::toolkit {

// Centering of a top-level window that is about to be shown for the first time (its native
// window created, not yet visible), frame and title bar included: left = area left + (area
// width - frame width) div 2, top likewise, a negative offset becoming 0. Where the window
// system tells the frame before the window shows, the window appears in its place at once. Where
// it tells the frame only once the window is framed on the screen (X11 without an EWMH window
// manager: twm), the window is first shown out of sight and centered as soon as it is framed.
// Elsewhere it is placed with the frame known so far and centered again, once, as soon as the
// window system reports the frame, unless it has been moved meanwhile.

// On the rectangle that spans all screens.
void CenterOnDesktop(QWidget& window);

// On the screen of the window that is active now (the primary screen when none is).
void CenterOnActiveScreen(QWidget& window);

}  // namespace kalvora::toolkit
