#include "ui/toolkit/application/Application.h"

#include <QWidget>

#include "ui/toolkit/accessible/Accessibility.h"
#include "ui/toolkit/accessible/Announcer.h"
#include "ui/toolkit/appearance/Fonts.h"
#include "ui/toolkit/boxes/ErrorReport.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"
#include "ui/toolkit/kernel/ErrorGuard.h"

namespace kalvora::toolkit {

void InstallToolkitServices() {
    static const bool installed = [] {
        InstallAccessibleInterfaces();
        InstallAnnouncer();
        UseAsDefaultFont(kDialogFont);
        SetErrorReporter([](const std::string& message) { ShowErrorReport(message); });
        return true;
    }();
    (void)installed;
}

void ShowMainWindow(TForm& form, ShowCommand command) {
    QWidget& window = *form.Widget();
    switch (command) {
        case ShowCommand::Normal:
            form.Show();
            return;
        case ShowCommand::Maximized:
            // Placed in its normal state (restoring brings it back there), then maximized to
            // fill the screen; the controls keep their places in its upper-left part. Where the
            // window has a fixed size in the normal state, it may grow before the maximize.
            form.Show();
            window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            window.showMaximized();
            return;
        case ShowCommand::MinimizedNoActivate:
            // Shown straight into the taskbar; the window is activated (and takes its first
            // focus) only when the user restores it.
            window.setAttribute(Qt::WA_ShowWithoutActivating);
#ifdef _WIN32
            // Qt for Windows shows a window without activation in its normal state, whatever
            // state it was given: it is minimized once shown, still without activation.
            form.Show();
            window.setWindowState(Qt::WindowMinimized);
#else
            window.setWindowState(Qt::WindowMinimized);
            form.Show();
#endif
            window.setAttribute(Qt::WA_ShowWithoutActivating, false);
            return;
    }
}

TApplication::TApplication(int& argc, char** argv) : qtApplication_(argc, argv) {
    gtkBridgeOff_.Release();  // the platform theme has started GTK
    // Only closing the main window ends the program, whatever other window is still open.
    QApplication::setQuitOnLastWindowClosed(false);
    // Layout tables place every control at absolute coordinates, left to right: a mirrored
    // window (Qt's -reverse) would leave them in place with their texts and frames turned round.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    InstallToolkitServices();
}

TApplication::~TApplication() {
    forms_.clear();
}

void TApplication::SetTitle(std::string_view title) {
    SetApplicationTitle(title);
}

void TApplication::SetIcon(const QIcon& icon) {
    QApplication::setWindowIcon(icon);
}

int TApplication::Run(ShowCommand command) {
    if (TForm* main = MainForm()) {
        ShowMainWindow(*main, command);
    }
    QApplication::exec();
    forms_.clear();
    return 0;
}

}  // namespace kalvora::toolkit
