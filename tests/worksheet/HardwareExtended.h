#pragma once

#include <cstdint>
#include <optional>

#include "worksheet/DecimalDigits.h"
#include "worksheet/Extended.h"

// The second oracle for the software extended precision: the x87 hardware, which computes in the
// same format (64-bit significand, round to nearest, ties to even). Present only where long
// double is that format and the FPU runs at full precision; everywhere else each function gives
// no answer (std::nullopt).
namespace kalvora::hardware {

bool Available();

std::optional<Extended> FromDouble(double value);
std::optional<Extended> FromInt64(int64_t value);
std::optional<Extended> Multiply(const Extended& a, const Extended& b);
std::optional<Extended> Divide(const Extended& dividend, const Extended& divisor);
std::optional<Extended> RoundToInteger(const Extended& value);
std::optional<double> ToDouble(const Extended& value);
std::optional<Extended> PowerOfTen(int k);
std::optional<Extended> ZakatRate();
std::optional<double> YearlyZakat(int64_t yearlyRemainder);
std::optional<double> MonthlyZakat(double yearlyZakat);
std::optional<DecimalDigits> GenerateDecimalDigits(double value, int significantDigits,
                                                   int decimals);

}  // namespace kalvora::hardware
