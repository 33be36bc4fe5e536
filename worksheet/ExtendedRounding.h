#pragma once

#include <cstdint>

#include "worksheet/Extended.h"

namespace kalvora::detail {

// The one rounding rule of the extended arithmetic: round to nearest, ties to even.
// `kept` holds the bits that stay; `fraction` the bits dropped below them, its top bit worth
// half a unit of `kept` and any further non-zero bits (the sticky bits) worth less. Returns
// whether `kept` must be incremented.
inline bool RoundsUp(uint64_t kept, uint64_t fraction) {
    constexpr uint64_t kHalf = uint64_t{1} << 63;
    return fraction > kHalf || (fraction == kHalf && (kept & 1) != 0);
}

// Shifts `value` right by `count` bits (0 <= count, any size) and returns the bits shifted out
// as a fraction in the form RoundsUp expects: the top bit is the first bit shifted out; bits
// that do not fit are OR-ed into the lowest bit (sticky), so only "zero", "below half", "half"
// and "above half" are told apart reliably, which is all the rounding needs.
struct ShiftedOut {
    uint64_t Kept = 0;
    uint64_t Fraction = 0;
};
ShiftedOut ShiftRightWithFraction(uint64_t value, uint64_t fraction, int count);

// Rounds a normalized significand with its fraction bits to 64 bits and packs the result.
// Requires the top bit of `significand` to be set.
Extended RoundAndPack(bool negative, int exponent, uint64_t significand, uint64_t fraction);

}  // namespace kalvora::detail
