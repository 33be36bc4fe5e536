#include <cstdio>
#include <optional>
#include <string>

#include "batch/Batch.h"
#include "batch/ConsoleInterrupt.h"
#include "cli/BatchRequest.h"
#include "cli/InformationRequest.h"
#include "cli/QtOptions.h"
#include "cli/RunningMark.h"
#include "cli/StdioStream.h"
#include "cli/Utf8Arguments.h"
#include "regional/UserSeparators.h"
#include "regional/watch/SettingsWatcher.h"
#include "ui/AboutBox.h"
#include "ui/Form1.h"
#include "ui/desktop/DesktopIdentity.h"
#include "ui/desktop/ProgramIcon.h"
#include "ui/desktop/WindowSystemStart.h"
#include "ui/payroll/PayrollDoor.h"
#include "ui/toolkit/application/Application.h"

namespace {

// What the command line asks for before anything starts: --help and --version, answered
// without a display or a window; --batch, which works out a payroll file without any window;
// and any argument that Qt will not take either, refused (one file argument aside).
std::optional<int> AnswerBeforeStart(int argc, char** argv) {
    using namespace kalvora;
    StdioStream out(stdout);
    StdioStream err(stderr);
    if (const std::optional<int> answered = AnswerInformationRequest(argc, argv, out, err)) {
        return answered;
    }
    const Utf8Arguments arguments(argc, argv);
    if (const std::optional<int> batch = AnswerBatchRequest(
            arguments.argc(), arguments.argv(), err, [&err](const BatchRequest& request) {
                // A tab-separated file has the user's separators, as the window reads them.
                batch::PayrollOptions options{.UserSeparators = &regional::ReadUserSeparators};
                if (request.DecimalChar) {
                    options.Decimal = *request.DecimalChar == ',' ? batch::DecimalMark::Comma
                                                                  : batch::DecimalMark::Point;
                }
                return batch::RunBatch(request.Input, request.Output, options, err);
            })) {
        return batch;
    }
    return RefuseArgumentsQtDoesNotTake(argc, argv, err);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kalvora;

    // Every run holds the program's files, a payroll run included: the setup waits for it.
    MarkAsRunning();

    // Started by the console twin on Windows: its word of Ctrl+C or the console's close ends
    // the program, a payroll's temporary output removed first.
    batch::EndOnConsoleInterrupt();

    // Started without arguments, the program has nothing to answer (and makes no stream for it).
    // A file argument is a payroll opened with the program: the payroll door, no main window.
    std::optional<std::string> payrollFile;
    if (argc > 1) {
        if (const std::optional<int> answered = AnswerBeforeStart(argc, argv)) {
            return *answered;
        }
        const Utf8Arguments arguments(argc, argv);
        payrollFile = FileArgument(arguments.argc(), arguments.argv());
    }

    // The run-time: the user's separators for figures, again on every settings change. Without
    // a display Qt cannot start: that is one line and exit status 1, rather than Qt's abort.
    regional::LoadUserSeparators();
    WindowSystemStart windowSystem(argc, argv);
    toolkit::TApplication application(argc, argv);
    windowSystem.Started();
    const regional::SettingsWatcher settingsWatcher;

    // Qt has taken its own options out of argv; whatever its platform left is not ours either.
    if (argc > 1) {
        StdioStream err(stderr);
        if (const std::optional<int> refused = RefuseLeftoverArguments(argc, argv, err)) {
            return *refused;
        }
    }

    // The title, the icon of every window and the taskbar entry, and the identity by which the
    // desktop matches the windows to the menu entry.
    application.SetTitle("Kalvora");
    application.SetIcon(ProgramIcon());
    DeclareDesktopIdentity();

    if (payrollFile) {
        return payroll::RunPayrollDoor(*payrollFile);
    }

    // The main window first (which makes it the main window), then the hidden About box.
    application.CreateForm<TForm1>();
    AboutBox = &application.CreateForm<TAboutBox>();

    // The event loop until the main window closes; the windows go with the application.
    const int exitCode = application.Run(toolkit::StartupShowCommand());
    AboutBox = nullptr;
    return exitCode;
}
