#include "cli/BatchRequest.h"

#include <string_view>

#include "cli/Console.h"
#include "cli/Refusal.h"

namespace kalvora {

namespace {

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

}  // namespace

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
            return RefuseArgument(argument, err);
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

}  // namespace kalvora
