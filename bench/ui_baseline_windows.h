#pragma once

#include <QWidget>
#include <memory>

namespace kalvora::bench {

// The yardstick for the program's windows: the same two windows written with plain Qt Widgets,
// the same widgets at the same places with the same captions, and Qt's own focus chain in the
// main window's tab order. No behavior of ours is attached.

// Which faces the baseline windows draw with.
enum class BaselineFonts {
    Program,    // the faces the program asks for: what our code costs beyond Qt's
    QtDefault,  // Qt's default font throughout: what a plain Qt window costs
};

// The 612 x 368 main window, not yet shown.
std::unique_ptr<QWidget> BuildBaselineMainWindow(BaselineFonts fonts = BaselineFonts::Program);
// The 195 x 164 About window, left hidden.
std::unique_ptr<QWidget> BuildBaselineAboutWindow(BaselineFonts fonts = BaselineFonts::Program);

}  // namespace kalvora::bench
