#pragma once

#include <ostream>
#include <string_view>

namespace kalvora {

// The exit code of a command line that cannot be used, as getopt-based programs have it.
inline constexpr int kUsageError = 2;

// One line saying what is wrong ("kalvora: PROBLEM"), then the usage, on `err` (reached on the
// console where the program has none of its own); returns kUsageError.
int RefuseWith(std::string_view problem, std::ostream& err);

// The refusal of an argument that is not understood: an unknown option, or an unexpected
// argument when it does not start with "-" (or is "-" alone).
int RefuseArgument(std::string_view argument, std::ostream& err);

}  // namespace kalvora
