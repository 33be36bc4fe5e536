#include "cli/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "cli/Identity.h"

#ifdef _WIN32
#include "base/WindowsApi.h"
// CommandLineToArgvW; after windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#endif

namespace kalvora {

namespace {

// The exit code of a command line that cannot be used, as getopt-based programs have it.
constexpr int kUsageError = 2;
// The exit code of an answer that could not be written.
constexpr int kWriteError = 1;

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

// Qt's own options, as Qt 6.4 takes them out of argv: with one dash or two, a valued one with its
// value as the next argument, whatever that looks like. Only -style, -stylesheet and
// -qmljsdebugger are also taken as -name=value; Qt leaves that form of the others in argv. The
// X11 options at the end are taken only by the X11 platform.
struct QtOption {
    std::string_view Name;
    bool Valued = false;
    bool TakesAttachedValue = false;  // as -name=value
    bool Supported = true;
};

constexpr QtOption kQtOptions[] = {
    {.Name = "platform", .Valued = true},
    {.Name = "platformpluginpath", .Valued = true},
    {.Name = "platformtheme", .Valued = true},
    {.Name = "plugin", .Valued = true},
    {.Name = "qwindowgeometry", .Valued = true},
    {.Name = "qwindowicon", .Valued = true},
    {.Name = "qwindowtitle", .Valued = true},
    {.Name = "session", .Valued = true},
    {.Name = "style", .Valued = true, .TakesAttachedValue = true},
    {.Name = "stylesheet", .Valued = true, .TakesAttachedValue = true},
    {.Name = "qmljsdebugger", .Valued = true, .TakesAttachedValue = true},
    {.Name = "reverse"},
    {.Name = "widgetcount"},
    {.Name = "testability"},
    {.Name = "display", .Valued = true},
    {.Name = "geometry", .Valued = true},
    {.Name = "name", .Valued = true},
    {.Name = "title", .Valued = true},
    // Qt's X11 plug-in crashes on the id of a visual that the screen does not have.
    {.Name = "visual", .Valued = true, .Supported = false},
    {.Name = "nograb"},
    {.Name = "dograb"},
};

// An argument that names one of Qt's options: the option, the argument up to any "=", and
// whether a value follows the "=".
struct QtArgument {
    const QtOption* Option = nullptr;
    std::string_view Spelled;
    bool HasAttachedValue = false;
};

QtArgument ReadQtArgument(std::string_view argument) {
    std::string_view name = argument;
    if (name.starts_with("--")) {
        name.remove_prefix(2);
    } else if (name.starts_with("-")) {
        name.remove_prefix(1);
    } else {
        return {};
    }
    const std::size_t equals = name.find('=');
    name = name.substr(0, equals);
    for (const QtOption& option : kQtOptions) {
        if (name == option.Name) {
            return {.Option = &option,
                    .Spelled = argument.substr(0, argument.find('=')),
                    .HasAttachedValue = equals != std::string_view::npos};
        }
    }
    return {};
}

// One line saying what is wrong, then the usage, on `err`; the exit code of a usage error.
int RefuseWith(std::string_view problem, std::ostream& err) {
    ReachTheConsole();
    err << kProgramCommand << ": " << problem << '\n' << UsageText() << std::flush;
    return kUsageError;
}

// The refusal of an argument that is not understood.
int Refuse(std::string_view argument, std::ostream& err) {
    const bool isOption = argument.size() > 1 && argument.front() == '-';
    return RefuseWith(
        (isOption ? "unknown option '" : "unexpected argument '") + std::string(argument) + "'",
        err);
}

// Whether `argument` is the option `name` ("--batch"), alone or with "=VALUE".
bool IsOption(std::string_view argument, std::string_view name) {
    return argument.starts_with(name) &&
           (argument.size() == name.size() || argument[name.size()] == '=');
}

bool AsksForBatch(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (IsOption(argv[i], "--batch") || IsOption(argv[i], "--output")) {
            return true;
        }
    }
    return false;
}

std::string OptionProblem(std::string_view spelled, std::string_view problem) {
    return "option '" + std::string(spelled) + "' " + std::string(problem);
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

std::optional<int> AnswerBatchRequest(int argc, const char* const* argv, std::ostream& err,
                                      const std::function<int(const BatchRequest&)>& run) {
    if (!AsksForBatch(argc, argv)) {
        return std::nullopt;
    }
    std::optional<std::string> input;
    std::optional<std::string> output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool isBatch = IsOption(argument, "--batch");
        if (!isBatch && !IsOption(argument, "--output")) {
            return Refuse(argument, err);
        }
        const std::string_view name = isBatch ? "--batch" : "--output";
        std::optional<std::string>& value = isBatch ? input : output;
        if (value) {
            return RefuseWith("option '" + std::string(name) + "' is given twice", err);
        }
        // The value follows "=" or is the next argument, whatever it looks like.
        if (argument.size() > name.size()) {
            value = std::string(argument.substr(name.size() + 1));
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            value = "";
        }
        if (value->empty()) {
            return RefuseWith("option '" + std::string(name) + "' needs a file name", err);
        }
    }
    if (!input) {
        return RefuseWith("option '--output' goes with '--batch FILE'", err);
    }
    ReachTheConsole();
    return run(BatchRequest{.Input = *input, .Output = output.value_or("-")});
}

Utf8Arguments::Utf8Arguments(int argc, const char* const* argv) : arguments_(argv, argv + argc) {
#ifdef _WIN32
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        if (count == argc) {
            for (int i = 0; i < argc; ++i) {
                const int length =
                    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
                std::string utf8(static_cast<std::size_t>(std::max(length, 1)), '\0');
                WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), length, nullptr, nullptr);
                utf8.pop_back();  // the terminating NUL
                arguments_[static_cast<std::size_t>(i)] = std::move(utf8);
            }
        }
        LocalFree(wide);
    }
#endif
    for (const std::string& argument : arguments_) {
        pointers_.push_back(argument.c_str());
    }
    pointers_.push_back(nullptr);
}

std::optional<int> RefuseArgumentsQtDoesNotTake(int argc, const char* const* argv,
                                                std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            continue;
        }
        const QtArgument qt = ReadQtArgument(argument);
        if (qt.Option == nullptr) {
            return Refuse(argument, err);
        }
        if (!qt.Option->Supported) {
            return RefuseWith(OptionProblem(qt.Spelled, "is not supported"), err);
        }
        if (qt.HasAttachedValue && !qt.Option->Valued) {
            return RefuseWith(OptionProblem(qt.Spelled, "takes no value"), err);
        }
        if (qt.HasAttachedValue && !qt.Option->TakesAttachedValue) {
            return RefuseWith(
                OptionProblem(qt.Spelled, "takes its value as the next argument, not after '='"),
                err);
        }
        if (qt.Option->Valued && !qt.HasAttachedValue) {
            if (i + 1 == argc) {
                return RefuseWith(OptionProblem(qt.Spelled, "needs a value"), err);
            }
            ++i;  // its value, whatever it looks like
        }
    }
    return std::nullopt;
}

std::optional<int> RefuseLeftoverArguments(int argc, const char* const* argv, std::ostream& err) {
    if (argc < 2) {
        return std::nullopt;
    }
    // An option of Qt's that Qt left is one for another platform plug-in (X11's, say).
    if (const QtArgument qt = ReadQtArgument(argv[1]); qt.Option != nullptr) {
        return RefuseWith(OptionProblem(qt.Spelled, "does not apply to this window system"), err);
    }
    return Refuse(argv[1], err);
}

}  // namespace kalvora
