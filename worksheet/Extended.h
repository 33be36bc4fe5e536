#pragma once

#include <cstdint>

namespace kalvora {

// A finite 80-bit extended-precision value (64-bit significand), computed in software so that
// every compiler and CPU gives the same bits.
//
// Value = (-1)^Negative × Significand × 2^(Exponent − 63). Invariant: the top bit of Significand
// is set, or Significand is 0 for zero (Exponent is then 0). Exponent is the base-2 exponent of
// the leading bit, so 2^Exponent <= |value| < 2^(Exponent+1). It is a plain int: the values here
// stay within a few thousand of zero, far inside the hardware format's 15-bit range, so neither
// overflow nor subnormal extended values arise.
struct Extended {
    bool Negative = false;
    int Exponent = 0;
    uint64_t Significand = 0;

    bool IsZero() const { return Significand == 0; }
    bool operator==(const Extended&) const = default;
};

// Exact widenings. FromDouble requires a finite value.
Extended ExtendedFromDouble(double value);
Extended ExtendedFromInt64(int64_t value);
Extended ExtendedFromUint64(uint64_t value);

// Correctly rounded operations: the exact result rounded once to 64 significant bits, to
// nearest, ties to even. Divide requires a non-zero divisor.
Extended Multiply(const Extended& a, const Extended& b);
Extended Divide(const Extended& dividend, const Extended& divisor);

// The nearest whole number, ties to even; keeps the sign (also of a zero result).
Extended RoundToInteger(const Extended& value);

// |value| of a whole value below 2^64.
uint64_t IntegerMagnitude(const Extended& value);

// The nearest double, ties to even, with gradual underflow to subnormals and zero, and overflow
// to infinity.
double ExtendedToDouble(const Extended& value);

}  // namespace kalvora
