#include "cli/InformationRequest.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "cli/Console.h"
#include "cli/Identity.h"

namespace kalvora {

namespace {

// The exit code of an answer that could not be written.
constexpr int kWriteError = 1;

enum class Request { None, Help, Version };

Request FindRequest(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            return Request::Help;
        }
        if (argument == "--version") {
            return Request::Version;
        }
    }
    return Request::None;
}

}  // namespace

std::string UsageText() {
    std::string text = "Usage: ";
    text += kProgramCommand;
    text +=
        " [OPTION]...\n"
        "Work out whether zakat on income is due, and how much.\n"
        "\n"
        "  -h, --help        show this help and exit\n"
        "      --version     show the version and exit\n"
        "      --batch FILE  work out every row of the CSV payroll FILE (- reads standard\n"
        "                    input) without a window, and write it with the results\n"
        "      --output OUT  write the results to the file OUT instead of standard output\n"
        "\n"
        "Qt's own options, such as -platform NAME and -style NAME, are accepted too.\n";
    return text;
}

std::string VersionText() {
    std::string text(kProgramName);
    text += ' ';
    text += kProgramVersion;
    text += '\n';
    return text;
}

std::optional<int> AnswerInformationRequest(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err) {
    const Request request = FindRequest(argc, argv);
    if (request == Request::None) {
        return std::nullopt;
    }
    ReachTheConsole();
    errno = 0;
    out << (request == Request::Help ? UsageText() : VersionText()) << std::flush;
    if (!out) {
        // As coreutils: the answer did not reach its reader (a full disk, a closed pipe).
        const int error = errno;
        err << kProgramCommand << ": write error";
        if (error != 0) {
            err << ": " << std::strerror(error);
        }
        err << '\n' << std::flush;
        return kWriteError;
    }
    return 0;
}

}  // namespace kalvora
