#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace kalvora {

// What --batch asks for: each a file name, or "-" for standard input or output.
struct BatchRequest {
    std::string Input;
    std::string Output = "-";

    bool operator==(const BatchRequest&) const = default;
};

// When argv holds --batch or --output (each as "--batch FILE" or "--batch=FILE", in either
// order), runs the batch and returns its exit status: `run` is given the request. Arguments that
// make no request (a missing or empty value, an option given twice, --output without --batch,
// any other argument) are refused as RefuseArgument does, without running anything. Otherwise
// returns nothing.
std::optional<int> AnswerBatchRequest(int argc, const char* const* argv, std::ostream& err,
                                      const std::function<int(const BatchRequest&)>& run);

}  // namespace kalvora
