/*
 * Shifts significands right with the dropped bits kept as a sticky fraction, and rounds a
 * normalized significand once to nearest, ties to even, carrying into the exponent.
 */
#include "worksheet/ExtendedRounding.h"

#include <cassert>

namespace kalvora::detail {

ShiftedOut ShiftRightWithFraction(uint64_t value, uint64_t fraction, int count) {
    assert(count >= 0);
    const uint64_t sticky = fraction != 0 ? 1 : 0;
    if (count == 0) {
        return {value, fraction};
    }
    if (count < 64) {
        return {value >> count, (value << (64 - count)) | (fraction >> count) | sticky};
    }
    if (count == 64) {
        return {0, value | sticky};
    }
    // Past 64 bits, every input bit is worth less than half a unit, top bit of value included. So
    // only a sticky 1 for non-zero input remains.
    return {0, (value != 0 || fraction != 0) ? 1u : 0u};
}

Extended RoundAndPack(bool negative, int exponent, uint64_t significand, uint64_t fraction) {
    assert((significand >> 63) == 1);
    if (RoundsUp(significand, fraction)) {
        ++significand;
        if (significand == 0) {  // carried out of the top: 1.111...1 became 10.000...0
            significand = uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {negative, exponent, significand};
}

}  // namespace kalvora::detail
