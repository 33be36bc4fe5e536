#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "regional/UserSeparators.h"
#include "regional/watch/SettingsWatcher.h"
#include "ui/AboutBox.h"
#include "ui/CommandLine.h"
#include "ui/DesktopIdentity.h"
#include "ui/Form1.h"
#include "ui/ProgramIcon.h"
#include "ui/batch/Batch.h"
#include "ui/toolkit/application/Application.h"

namespace {

// Runs a command-line check that writes to a stream, then hands what it wrote to `file`. The
// C++ standard streams stay out of the program: their initialization would cost every start.
template <class Check>
std::optional<int> WritingTo(std::FILE* file, int argc, Check check) {
    if (argc < 2) {
        return std::nullopt;  // nothing to answer or refuse, and no stream made for it
    }
    std::ostringstream text;
    const std::optional<int> code = check(text);
    const std::string written = text.str();
    std::fwrite(written.data(), 1, written.size(), file);
    std::fflush(file);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kalvora;

    // --help and --version are answered before anything starts: no display, no window; so is
    // an argument that Qt will not take either.
    if (const std::optional<int> answered = WritingTo(stdout, argc, [&](std::ostream& out) {
            return AnswerInformationRequest(argc, argv, out);
        })) {
        return *answered;
    }
    // So is --batch, which works out a payroll file without any window.
    const Utf8Arguments arguments(argc, argv);
    if (const std::optional<int> batch = WritingTo(stderr, argc, [&](std::ostream& err) {
            return AnswerBatchRequest(
                arguments.argc(), arguments.argv(), err, [&err](const BatchRequest& request) {
                    return batch::RunBatch(request.Input, request.Output, err);
                });
        })) {
        return *batch;
    }
    if (const std::optional<int> refused = WritingTo(stderr, argc, [&](std::ostream& err) {
            return RefuseArgumentsQtDoesNotTake(argc, argv, err);
        })) {
        return *refused;
    }

    // The run-time: the user's separators for figures, again on every settings change.
    regional::LoadUserSeparators();
    toolkit::TApplication application(argc, argv);
    const regional::SettingsWatcher settingsWatcher;

    // Qt has taken its own options out of argv; whatever its platform left is not ours either.
    if (const std::optional<int> refused = WritingTo(stderr, argc, [&](std::ostream& err) {
            return RefuseLeftoverArguments(argc, argv, err);
        })) {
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
