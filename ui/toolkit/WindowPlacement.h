#pragma once

class QWidget;

namespace kalvora::toolkit {

// Centres a top-level window, frame included, on the rectangle that spans all screens; a
// negative position becomes 0.
void CentreOnDesktop(QWidget& window);

// Centres a top-level window, frame included, on the screen of the window that is active now
// (the primary screen when none is); a negative position becomes 0.
void CentreOnActiveScreen(QWidget& window);

}  // namespace kalvora::toolkit
