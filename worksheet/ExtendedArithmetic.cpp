#include <cassert>

#include "worksheet/Extended.h"
#include "worksheet/ExtendedRounding.h"
#include "worksheet/Wide128.h"

namespace kalvora {

Extended Multiply(const Extended& a, const Extended& b) {
    const bool negative = a.Negative != b.Negative;
    if (a.IsZero() || b.IsZero()) {
        return {negative, 0, 0};
    }

    // Step 1: the exact product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
    Uint128 product = MultiplyWide(a.Significand, b.Significand);
    int exponent = a.Exponent + b.Exponent + 1;

    // Step 2: normalize to bit 127; the low word is then exactly the fraction to round away.
    if ((product.High >> 63) == 0) {
        product.High = (product.High << 1) | (product.Low >> 63);
        product.Low <<= 1;
        --exponent;
    }
    return detail::RoundAndPack(negative, exponent, product.High, product.Low);
}

Extended Divide(const Extended& dividend, const Extended& divisor) {
    assert(!divisor.IsZero());
    const bool negative = dividend.Negative != divisor.Negative;
    if (dividend.IsZero()) {
        return {negative, 0, 0};
    }

    // Step 1: choose the shift of the dividend that puts the quotient in [2^63, 2^64):
    // (a × 2^63) ÷ b when a >= b, else (a × 2^64) ÷ b. The high word stays below the divisor.
    int exponent = dividend.Exponent - divisor.Exponent;
    Uint128 wide{dividend.Significand >> 1, dividend.Significand << 63};
    if (dividend.Significand < divisor.Significand) {
        wide = {dividend.Significand, 0};
        --exponent;
    }
    const WideQuotient division = DivideWide(wide, divisor.Significand);

    // Step 2: the remainder tells where the dropped part lies against one half. An exact half
    // cannot occur (a 65-bit quotient of 64-bit operands is never exact), but is kept apart
    // anyway so that the rounding rule alone decides.
    const uint64_t remainder = division.Remainder;
    const uint64_t rest = divisor.Significand - remainder;  // 2r compared with b, overflow-free
    uint64_t fraction = 0;
    if (remainder > rest) {
        fraction = (uint64_t{1} << 63) | 1;
    } else if (remainder == rest) {
        fraction = uint64_t{1} << 63;
    } else if (remainder != 0) {
        fraction = 1;
    }
    return detail::RoundAndPack(negative, exponent, division.Quotient, fraction);
}

}  // namespace kalvora
