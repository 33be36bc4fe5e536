#pragma once

#include <string>

#include "worksheet/Extended.h"

namespace kalvora {

// The decimal digits of a value, shared by the plain and the grouped number texts.
// The magnitude is 0.d1d2...dn × 10^DecimalExponent, where DigitString is d1...dn: 0 to 18
// digits, never ending in '0'. A zero result has an empty DigitString and IsNegative false.
struct DecimalDigits {
    bool IsNegative = false;
    int DecimalExponent = 0;
    std::string DigitString;

    bool operator==(const DecimalDigits&) const = default;
};

// The digits of `value`, first rounded to 18 significant digits (ties to even, in extended
// precision), then cut to at most `significantDigits` digits and at most `decimals` digits after
// the decimal point, rounding half up on that cut. significantDigits is 1 to 18; decimals >= 0.
DecimalDigits GenerateDecimalDigits(const Extended& value, int significantDigits, int decimals);

}  // namespace kalvora
