#include "cli/QtOptions.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "cli/Refusal.h"

namespace kalvora {

namespace {

// Qt's own options, as Qt 6.4 takes them out of argv: with one dash or two, a valued one with its
// value as the next argument, whatever that looks like. Only -style, -stylesheet and
// -qmljsdebugger are also taken as -name=value; Qt leaves that form of the others in argv. The
// X11 options at the end are taken only by the X11 platform.
struct QtOption {
    std::string_view Name;
    bool Valued = false;
    bool TakesAttachedValue = false;  // as -name=value
    bool Supported = true;
    bool NamesFile = false;  // the value is a file that Qt reads at start
};

constexpr QtOption kQtOptions[] = {
    {.Name = "platform", .Valued = true},
    {.Name = "platformpluginpath", .Valued = true},
    {.Name = "platformtheme", .Valued = true},
    {.Name = "plugin", .Valued = true},
    {.Name = "qwindowgeometry", .Valued = true},
    {.Name = "qwindowicon", .Valued = true, .NamesFile = true},
    {.Name = "qwindowtitle", .Valued = true},
    {.Name = "session", .Valued = true},
    {.Name = "style", .Valued = true, .TakesAttachedValue = true},
    {.Name = "stylesheet", .Valued = true, .TakesAttachedValue = true, .NamesFile = true},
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

bool IsFileArgument(std::string_view argument) {
    return !argument.empty() && argument.front() != '-';
}

// Whether the argument at `i` is a valued option of Qt's with its value next.
bool ValueFollows(int argc, const char* const* argv, int i) {
    const QtArgument qt = ReadQtArgument(argv[i]);
    return qt.Option != nullptr && qt.Option->Valued && !qt.HasAttachedValue && i + 1 < argc;
}

std::string OptionProblem(std::string_view spelled, std::string_view problem) {
    return "option '" + std::string(spelled) + "' " + std::string(problem);
}

// The most a file named by an option may hold, as the settings file.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{1} << 20;

// Whether a file that an option names may be read at start: a regular file of at most 1 MiB, or
// nothing of that name (Qt then goes on without it). A device or a FIFO would hold the start or
// fill the memory.
bool MayBeRead(std::string_view name) {
    std::error_code error;
    const std::filesystem::path path{std::string(name)};
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return true;
    }
    return std::filesystem::is_regular_file(status) &&
           std::filesystem::file_size(path, error) <= kLargestFile && !error;
}

}  // namespace

std::optional<int> RefuseArgumentsQtDoesNotTake(int argc, const char* const* argv,
                                                std::ostream& err) {
    bool fileSeen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            continue;
        }
        if (IsFileArgument(argument) && !fileSeen) {
            fileSeen = true;
            continue;
        }
        const QtArgument qt = ReadQtArgument(argument);
        if (qt.Option == nullptr) {
            return RefuseArgument(argument, err);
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
        std::string_view value;
        if (qt.Option->Valued && !qt.HasAttachedValue) {
            if (i + 1 == argc) {
                return RefuseWith(OptionProblem(qt.Spelled, "needs a value"), err);
            }
            value = argv[++i];  // whatever it looks like
        } else if (qt.HasAttachedValue) {
            value = argument.substr(argument.find('=') + 1);
        }
        if (qt.Option->NamesFile && !value.empty() && !MayBeRead(value)) {
            return RefuseWith(OptionProblem(qt.Spelled, "takes a regular file of at most 1 MiB; '" +
                                                            std::string(value) + "' is not one"),
                              err);
        }
    }
    return std::nullopt;
}

std::optional<std::string> FileArgument(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (IsFileArgument(argv[i])) {
            return argv[i];
        }
        if (ValueFollows(argc, argv, i)) {
            ++i;
        }
    }
    return std::nullopt;
}

std::optional<int> RefuseLeftoverArguments(int argc, const char* const* argv, std::ostream& err) {
    bool fileSeen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (IsFileArgument(argument) && !fileSeen) {
            fileSeen = true;
            continue;
        }
        // An option of Qt's that Qt left is one for another platform plug-in (X11's, say).
        if (const QtArgument qt = ReadQtArgument(argument); qt.Option != nullptr) {
            return RefuseWith(OptionProblem(qt.Spelled, "does not apply to this window system"),
                              err);
        }
        return RefuseArgument(argument, err);
    }
    return std::nullopt;
}

}  // namespace kalvora
