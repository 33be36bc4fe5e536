// The baseline program for the start-up figures: the program's two windows written with plain
// Qt, the main window shown, the event loop. Compare with `kalvora_first_paint`.

#include <QApplication>

#include "bench/ui_baseline_windows.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const auto mainWindow = kalvora::bench::BuildBaselineMainWindow();
    const auto aboutWindow = kalvora::bench::BuildBaselineAboutWindow();
    mainWindow->show();
    return QApplication::exec();
}
