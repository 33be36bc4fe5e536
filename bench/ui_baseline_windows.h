#pragma once

#include <QWidget>
#include <memory>

namespace kalvora::bench {

// The yardstick for the program's windows: the same two windows written with plain Qt Widgets,
// the same widgets at the same places with the same captions and fonts, and Qt's own focus
// chain in the main window's tab order. No behaviour of ours is attached.

// The 612 x 368 main window, not yet shown.
std::unique_ptr<QWidget> BuildBaselineMainWindow();
// The 195 x 164 About window, left hidden.
std::unique_ptr<QWidget> BuildBaselineAboutWindow();

}  // namespace kalvora::bench
