#include <iostream>
#include <optional>

#include "regional/UserSeparators.h"
#include "regional/watch/SettingsWatcher.h"
#include "ui/AboutBox.h"
#include "ui/CommandLine.h"
#include "ui/DesktopIdentity.h"
#include "ui/Form1.h"
#include "ui/ProgramIcon.h"
#include "ui/RunningMark.h"
#include "ui/toolkit/application/Application.h"

int main(int argc, char** argv) {
    using namespace kalvora;

    // --help and --version are answered before anything starts: no display, no window; so is
    // an argument that Qt will not take either.
    if (const std::optional<int> answered = AnswerInformationRequest(argc, argv, std::cout)) {
        return *answered;
    }
    if (const std::optional<int> refused = RefuseArgumentsQtDoesNotTake(argc, argv, std::cerr)) {
        return *refused;
    }

    // The run-time: the user's separators for figures, again on every settings change.
    regional::LoadUserSeparators();
    toolkit::TApplication application(argc, argv);
    const regional::SettingsWatcher settingsWatcher;

    // Qt has taken its own options out of argv; whatever its platform left is not ours either.
    if (const std::optional<int> refused = RefuseLeftoverArguments(argc, argv, std::cerr)) {
        return *refused;
    }

    MarkAsRunning();

    // The title, the icon of every window and the taskbar entry, and the identity by which the
    // desktop matches the windows to the menu entry.
    application.SetTitle("Kalvora");
    application.SetIcon(ProgramIcon());
    DeclareDesktopIdentity();

    // The main window first (which makes it the main window), then the hidden About box.
    application.CreateForm<TForm1>();
    AboutBox = &application.CreateForm<TAboutBox>();

    // The event loop until the main window closes; the windows go with the application.
    const int exitCode = application.Run(toolkit::StartupShowCommand());
    AboutBox = nullptr;
    return exitCode;
}
