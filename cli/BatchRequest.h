#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace kalvora {

// What --batch asks for: each a file name, or "-" for standard input or output.
struct BatchRequest {
    std::string Input;
    std::string Output = "-";
    // --decimal: the decimal character named for the payroll, ',' or '.'.
    std::optional<char> DecimalChar{};

    bool operator==(const BatchRequest&) const = default;
};

// When argv holds --batch, --output or --decimal (each as "--batch FILE" or "--batch=FILE", in
// any order), runs the batch and returns its exit status: `run` is given the request. Arguments
// that make no request (a missing or empty value, a decimal character other than ',' and '.', an
// option given twice, --output or --decimal without --batch, any other argument) are refused as
// RefuseArgument does, without running anything. Otherwise returns nothing.
std::optional<int> AnswerBatchRequest(int argc, const char* const* argv, std::ostream& err,
                                      const std::function<int(const BatchRequest&)>& run);

// Whether `argument` is one of the batch's options without "=VALUE": the next argument is then
// its value, whatever it looks like (a file may be named --version).
bool TakesNextArgument(std::string_view argument);

}  // namespace kalvora
