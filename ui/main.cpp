#include "ui/AboutBox.h"
#include "ui/Form1.h"
#include "ui/ProgramIcon.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/DesktopFormats.h"

int main(int argc, char** argv) {
    using namespace kalvora;

    // 1. The run-time: the user's separators for figures (on Linux the desktop's Formats setting,
    //    when it names a locale, before the environment), and again on every settings change.
    toolkit::LoadNumberSeparators();
    toolkit::TApplication application(argc, argv);
    application.OnSettingsChange = [] { toolkit::LoadNumberSeparators(); };

    // 2. The title, and the icon of every window and the taskbar entry.
    application.SetTitle("Kalvora");
    application.SetIcon(ProgramIcon());

    // 3-4. The main window first (which makes it the main window), then the hidden About box.
    Form1 = &application.CreateForm<TForm1>();
    AboutBox = &application.CreateForm<TAboutBox>();

    // 5-6. The event loop until the main window closes; the windows go with the application.
    const int exitCode = application.Run(toolkit::StartupShowCommand());
    AboutBox = nullptr;
    Form1 = nullptr;
    return exitCode;
}
