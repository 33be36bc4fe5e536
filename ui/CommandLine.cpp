#include "ui/CommandLine.h"

#include <string_view>

#include "ui/Identity.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // libstdc++ for MinGW defines it already
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#endif

namespace kalvora {

namespace {

// The exit code of a command line that cannot be used, as getopt-based programs have it.
constexpr int kUsageError = 2;

// A program of the Windows GUI subsystem starts without a console, so its output would go
// nowhere when it is started from a command prompt: attach to that prompt's console. Output
// redirected to a file or a pipe already has its handle and is left alone.
void ReachTheConsole() {
#ifdef _WIN32
    const bool noOutput = GetStdHandle(STD_OUTPUT_HANDLE) == nullptr;
    const bool noErrors = GetStdHandle(STD_ERROR_HANDLE) == nullptr;
    if ((noOutput || noErrors) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (noOutput) {
            std::freopen("CONOUT$", "w", stdout);
        }
        if (noErrors) {
            std::freopen("CONOUT$", "w", stderr);
        }
    }
#endif
}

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
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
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

std::optional<int> AnswerInformationRequest(int argc, const char* const* argv, std::ostream& out) {
    const Request request = FindRequest(argc, argv);
    if (request == Request::None) {
        return std::nullopt;
    }
    ReachTheConsole();
    out << (request == Request::Help ? UsageText() : VersionText()) << std::flush;
    return 0;
}

std::optional<int> RefuseLeftoverArguments(int argc, const char* const* argv, std::ostream& err) {
    if (argc < 2) {
        return std::nullopt;
    }
    const std::string_view argument = argv[1];
    const bool isOption = argument.size() > 1 && argument.front() == '-';
    ReachTheConsole();
    err << kProgramCommand << ": " << (isOption ? "unknown option '" : "unexpected argument '")
        << argument << "'\n"
        << UsageText() << std::flush;
    return kUsageError;
}

}  // namespace kalvora
