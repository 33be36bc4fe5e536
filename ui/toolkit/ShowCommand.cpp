#include "ui/toolkit/ShowCommand.h"

#include <QWidget>

#include "ui/toolkit/Form.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kalvora::toolkit {

ShowCommand ShowCommandFromValue(int value) {
    switch (value) {
        case 3:  // SW_SHOWMAXIMIZED
            return ShowCommand::Maximized;
        case 7:  // SW_SHOWMINNOACTIVE
            return ShowCommand::MinimizedNoActivate;
        default:
            return ShowCommand::Normal;
    }
}

ShowCommand StartupShowCommand() {
#ifdef _WIN32
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) {
        return ShowCommandFromValue(startup.wShowWindow);
    }
#endif
    return ShowCommand::Normal;
}

void ShowMainWindow(TForm& form, ShowCommand command) {
    QWidget& window = *form.Widget();
    switch (command) {
        case ShowCommand::Normal:
            form.Show();
            return;
        case ShowCommand::Maximized:
            // Placed in its normal state (restoring brings it back there), then maximised to
            // fill the screen; the controls keep their places in its upper-left part. Where the
            // window has a fixed size in the normal state, it may grow before the maximise.
            form.Show();
            window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            window.showMaximized();
            return;
        case ShowCommand::MinimizedNoActivate:
            // Shown straight into the taskbar; the window is activated (and takes its first
            // focus) only when the user restores it.
            window.setAttribute(Qt::WA_ShowWithoutActivating);
            window.setWindowState(Qt::WindowMinimized);
            form.Show();
            window.setAttribute(Qt::WA_ShowWithoutActivating, false);
            return;
    }
}

}  // namespace kalvora::toolkit
