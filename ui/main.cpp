#include <iostream>
#include <optional>

#include "ui/AboutBox.h"
#include "ui/CommandLine.h"
#include "ui/DesktopIdentity.h"
#include "ui/Form1.h"
#include "ui/ProgramIcon.h"
#include "ui/RegionalSettings.h"
#include "ui/batch/Batch.h"
#include "ui/toolkit/Application.h"

int main(int argc, char** argv) {
    using namespace kalvora;

    // --help and --version are answered before anything starts: no display, no window; so is
    // an argument that Qt will not take either.
    if (const std::optional<int> answered = AnswerInformationRequest(argc, argv, std::cout)) {
        return *answered;
    }
    // So is --batch, which works out a payroll file without any window.
    const Utf8Arguments arguments(argc, argv);
    if (const std::optional<int> batch = AnswerBatchRequest(
            arguments.argc(), arguments.argv(), std::cerr, [](const BatchRequest& request) {
                return batch::RunBatch(request.Input, request.Output, std::cerr);
            })) {
        return *batch;
    }
    if (const std::optional<int> refused = RefuseArgumentsQtDoesNotTake(argc, argv, std::cerr)) {
        return *refused;
    }

    // The run-time: the user's separators for figures, again on every settings change.
    LoadUserNumberSeparators();
    toolkit::TApplication application(argc, argv);
    application.OnSettingsChange = LoadUserNumberSeparators;

    // Qt has taken its own options out of argv; whatever its platform left is not ours either.
    if (const std::optional<int> refused = RefuseLeftoverArguments(argc, argv, std::cerr)) {
        return *refused;
    }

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
