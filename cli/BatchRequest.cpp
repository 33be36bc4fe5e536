#include "cli/BatchRequest.h"

#include <array>
#include <string_view>

#include "cli/Console.h"
#include "cli/Refusal.h"

namespace kalvora {

namespace {

// The batch's options; each takes a value, after "=" or as the next argument.
constexpr std::array<std::string_view, 3> kBatchOptions = {"--batch", "--output", "--decimal"};

// Whether `argument` is the option `name` ("--batch"), alone or with "=VALUE"; never an option
// whose name only starts with it.
bool IsOption(std::string_view argument, std::string_view name) {
    return argument.starts_with(name) &&
           (argument.size() == name.size() || argument[name.size()] == '=');
}

// The batch's option that `argument` is, if any.
std::optional<std::string_view> BatchOptionOf(std::string_view argument) {
    for (const std::string_view name : kBatchOptions) {
        if (IsOption(argument, name)) {
            return name;
        }
    }
    return std::nullopt;
}

// Built by appending: GCC 12's -Wrestrict takes "'" + std::string(...) at -O3 for an overlapping
// copy (a false positive).
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    quoted += text;
    quoted += '\'';
    return quoted;
}

}  // namespace

bool TakesNextArgument(std::string_view argument) {
    const std::optional<std::string_view> option = BatchOptionOf(argument);
    return option && argument.size() == option->size();
}

std::optional<int> AnswerBatchRequest(int argc, const char* const* argv, std::ostream& err,
                                      const std::function<int(const BatchRequest&)>& run) {
    bool asked = false;
    for (int i = 1; i < argc; ++i) {
        asked = asked || BatchOptionOf(argv[i]);
    }
    if (!asked) {
        return std::nullopt;
    }
    std::optional<std::string> input;
    std::optional<std::string> output;
    std::optional<std::string> decimal;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const std::optional<std::string_view> name = BatchOptionOf(argument);
        if (!name) {
            return RefuseArgument(argument, err);
        }
        std::optional<std::string>& value = *name == "--batch"    ? input
                                            : *name == "--output" ? output
                                                                  : decimal;
        if (value) {
            return RefuseWith("option " + Quoted(*name) + " is given twice", err);
        }
        // The value follows "=" or is the next argument, whatever it looks like.
        if (argument.size() > name->size()) {
            value = std::string(argument.substr(name->size() + 1));
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            value = "";
        }
        if (*name == "--decimal") {
            if (value->empty()) {
                return RefuseWith("option '--decimal' needs ',' or '.'", err);
            }
            if (*value != "," && *value != ".") {
                return RefuseWith("option '--decimal' takes ',' or '.', not " + Quoted(*value),
                                  err);
            }
        } else if (value->empty()) {
            return RefuseWith("option " + Quoted(*name) + " needs a file name", err);
        }
    }
    if (!input) {
        const std::string_view alone = output ? "--output" : "--decimal";
        return RefuseWith("option " + Quoted(alone) + " goes with '--batch FILE'", err);
    }
    ReachTheConsole();
    BatchRequest request{.Input = *input, .Output = output.value_or("-")};
    if (decimal) {
        request.DecimalChar = decimal->front();
    }
    return run(request);
}

}  // namespace kalvora
