#pragma once

#include <cstdint>
#include <string>

#include "worksheet/NumberSeparators.h"

namespace kalvora::payroll {

// An exact amount of cents as the window shows figures: digit groups of three, two decimals,
// the given separators ("1,234,567.00", "-0.13", "0.00"). Unlike the window's floating texts it
// is exact at every size.
std::string GroupedCentsText(std::int64_t cents, const NumberSeparators& separators);

}  // namespace kalvora::payroll
