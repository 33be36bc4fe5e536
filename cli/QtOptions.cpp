#include "cli/QtOptions.h"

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

std::string OptionProblem(std::string_view spelled, std::string_view problem) {
    return "option '" + std::string(spelled) + "' " + std::string(problem);
}

}  // namespace

std::optional<int> RefuseArgumentsQtDoesNotTake(int argc, const char* const* argv,
                                                std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h" || argument == "--version") {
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
    return RefuseArgument(argv[1], err);
}

}  // namespace kalvora
