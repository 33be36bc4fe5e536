#include "ui/AboutBox.h"
#include "ui/Form1.h"
#include "ui/ProgramIcon.h"
#include "ui/RegionalSettings.h"
#include "ui/toolkit/Application.h"

int main(int argc, char** argv) {
    using namespace kalvora;

    // The run-time: the user's separators for figures, again on every settings change.
    LoadUserNumberSeparators();
    toolkit::TApplication application(argc, argv);
    application.OnSettingsChange = LoadUserNumberSeparators;

    // The title, and the icon of every window and the taskbar entry.
    application.SetTitle("Kalvora");
    application.SetIcon(ProgramIcon());

    // The main window first (which makes it the main window), then the hidden About box.
    application.CreateForm<TForm1>();
    AboutBox = &application.CreateForm<TAboutBox>();

    // The event loop until the main window closes; the windows go with the application.
    const int exitCode = application.Run(toolkit::StartupShowCommand());
    AboutBox = nullptr;
    return exitCode;
}
