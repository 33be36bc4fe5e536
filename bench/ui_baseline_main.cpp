// The baseline programs for the start-up figures: the program's two windows written with plain
// Qt, the main window shown, the event loop. Compare with `kalvora_first_paint`. Built twice:
// `baseline_first_paint` draws with the faces the program asks for, and
// `baseline_default_font_first_paint` (KALVORA_BASELINE_QT_DEFAULT_FONT) with Qt's default font.

#include <QApplication>

#include "bench/ui_baseline_windows.h"

namespace {
#ifdef KALVORA_BASELINE_QT_DEFAULT_FONT
constexpr auto kFonts = kalvora::bench::BaselineFonts::QtDefault;
#else
constexpr auto kFonts = kalvora::bench::BaselineFonts::Program;
#endif
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const auto mainWindow = kalvora::bench::BuildBaselineMainWindow(kFonts);
    const auto aboutWindow = kalvora::bench::BuildBaselineAboutWindow(kFonts);
    mainWindow->show();
    return QApplication::exec();
}
