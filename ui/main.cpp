#include "ui/AboutBox.h"
#include "ui/Form1.h"
#include "ui/ProgramIcon.h"
#include "ui/toolkit/Application.h"
#include "worksheet/NumberSeparators.h"

int main(int argc, char** argv) {
    using namespace kalvora;

    // 1. The run-time: the user's separators for figures.
    ReloadNumberSeparators();
    toolkit::TApplication application(argc, argv);
    application.OnSettingsChange = [] { ReloadNumberSeparators(); };

    // 2. The title, and the icon of every window and the taskbar entry.
    application.SetTitle("Kalvora");
    application.SetIcon(ProgramIcon());

    // 3-4. The main window first (which makes it the main window), then the hidden About box.
    application.CreateForm<TForm1>();
    AboutBox = &application.CreateForm<TAboutBox>();

    // 5-6. The event loop until the main window closes; the windows go with the application.
    const int exitCode = application.Run(toolkit::StartupShowCommand());
    AboutBox = nullptr;
    return exitCode;
}
