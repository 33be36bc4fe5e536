#pragma once

#include <cstdint>

#include "worksheet/Extended.h"

namespace kalvora {

// The zakat rate 0.025, as the extended value nearest to it: 0xCCCCCCCCCCCCCCCD × 2^-69.
inline constexpr Extended kZakatRate{false, -6, 0xCCCCCCCCCCCCCCCD};

// The yearly zakat on a yearly remainder: remainder × rate rounded to extended precision, then
// to a double.
double YearlyZakat(int64_t yearlyRemainder);

// The monthly zakat: the yearly zakat ÷ 12 rounded to extended precision, then to a double.
double MonthlyZakat(double yearlyZakat);

}  // namespace kalvora
