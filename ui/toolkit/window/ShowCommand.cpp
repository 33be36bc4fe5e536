/*
 * Turns the show command the program was started with into a ShowCommand; off Windows it is always
 * Normal.
 */
#include "ui/toolkit/window/ShowCommand.h"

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
    // wShowWindow counts only when this flag is set; otherwise Normal applies.
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) {
        return ShowCommandFromValue(startup.wShowWindow);
    }
#endif
    return ShowCommand::Normal;
}

}  // namespace kalvora::toolkit
