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

// Qt's own options as its documentation lists them (QGuiApplication, QApplication, the X11
// platform); Qt also takes each of them with two dashes, and a valued one also as -name=value.
enum class QtOption { None, Flag, Valued };

QtOption QtOptionKind(std::string_view argument) {
    static constexpr std::string_view kValued[] = {"platform",
                                                   "platformpluginpath",
                                                   "platformtheme",
                                                   "plugin",
                                                   "qwindowgeometry",
                                                   "qwindowicon",
                                                   "qwindowtitle",
                                                   "session",
                                                   "style",
                                                   "stylesheet",
                                                   "display",
                                                   "geometry",
                                                   "name",
                                                   "title",
                                                   "visual",
                                                   "ncols",
                                                   "cmap",
                                                   "qmljsdebugger",
                                                   "dialogs",
                                                   "fontengine"};
    static constexpr std::string_view kFlags[] = {"reverse", "widgetcount", "nograb",
                                                  "dograb",  "sync",        "testability"};
    if (argument.starts_with("--")) {
        argument.remove_prefix(2);
    } else if (argument.starts_with("-")) {
        argument.remove_prefix(1);
    } else {
        return QtOption::None;
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    for (std::string_view valued : kValued) {
        if (name == valued) {
            return equals == std::string_view::npos ? QtOption::Valued : QtOption::Flag;
        }
    }
    for (std::string_view flag : kFlags) {
        if (argument == flag) {
            return QtOption::Flag;
        }
    }
    return QtOption::None;
}

// One line naming the argument, then the usage, on `err`; the exit code of a usage error.
int Refuse(std::string_view argument, std::ostream& err) {
    const bool isOption = argument.size() > 1 && argument.front() == '-';
    ReachTheConsole();
    err << kProgramCommand << ": " << (isOption ? "unknown option '" : "unexpected argument '")
        << argument << "'\n"
        << UsageText() << std::flush;
    return kUsageError;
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

std::optional<int> RefuseArgumentsQtDoesNotTake(int argc, const char* const* argv,
                                                std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            continue;
        }
        switch (QtOptionKind(argument)) {
            case QtOption::Valued:
                ++i;  // its value, whatever it looks like
                continue;
            case QtOption::Flag:
                continue;
            case QtOption::None:
                return Refuse(argument, err);
        }
    }
    return std::nullopt;
}

std::optional<int> RefuseLeftoverArguments(int argc, const char* const* argv, std::ostream& err) {
    if (argc < 2) {
        return std::nullopt;
    }
    return Refuse(argv[1], err);
}

}  // namespace kalvora
