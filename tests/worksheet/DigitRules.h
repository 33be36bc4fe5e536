#pragma once

#include <cstdint>
#include <functional>

#include "worksheet/DecimalDigits.h"

namespace kalvora::oracle {

// The arithmetic of steps 3 and 4 of the decimal digits, as an oracle computes it.
struct DigitArithmetic {
    // |v| × 10^k (for k < 0: |v| ÷ 10^-k) rounded to extended, then to a whole number.
    std::function<uint64_t(int k)> ScaledByPowerOfTen;
    // s ÷ 10 rounded to extended, then to a whole number.
    std::function<uint64_t(uint64_t s)> Tenth;
};

// Steps 2 to 9 of the decimal digits of a non-zero value with 2^binaryExponent <= |v| <
// 2^(binaryExponent+1), written out with strings of digits rather than digit arithmetic.
DecimalDigits DigitsByTheRules(bool negative, int binaryExponent, const DigitArithmetic& arithmetic,
                               int significantDigits, int decimals);

}  // namespace kalvora::oracle
