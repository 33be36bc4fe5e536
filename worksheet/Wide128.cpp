#include "worksheet/Wide128.h"

#include <bit>
#include <cassert>

namespace kalvora {

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeUint128;

Uint128 MultiplyWide(uint64_t a, uint64_t b) {
    const NativeUint128 product = static_cast<NativeUint128>(a) * b;
    return {static_cast<uint64_t>(product >> 64), static_cast<uint64_t>(product)};
}

WideQuotient DivideWide(Uint128 dividend, uint64_t divisor) {
    assert(divisor != 0 && dividend.High < divisor);
    const NativeUint128 wide = (static_cast<NativeUint128>(dividend.High) << 64) | dividend.Low;
    return {static_cast<uint64_t>(wide / divisor), static_cast<uint64_t>(wide % divisor)};
}
#else
Uint128 MultiplyWide(uint64_t a, uint64_t b) {
    return portable::MultiplyWide(a, b);
}

WideQuotient DivideWide(Uint128 dividend, uint64_t divisor) {
    return portable::DivideWide(dividend, divisor);
}
#endif

namespace portable {

namespace {
constexpr uint64_t kHalfBase = uint64_t{1} << 32;
constexpr uint64_t kLowHalf = kHalfBase - 1;
}  // namespace

// Schoolbook multiplication in 32-bit digits.
Uint128 MultiplyWide(uint64_t a, uint64_t b) {
    const uint64_t aLow = a & kLowHalf, aHigh = a >> 32;
    const uint64_t bLow = b & kLowHalf, bHigh = b >> 32;

    const uint64_t lowLow = aLow * bLow;
    const uint64_t lowHigh = aLow * bHigh;
    const uint64_t highLow = aHigh * bLow;
    const uint64_t highHigh = aHigh * bHigh;

    // The middle column: three terms below 2^32 each, so it cannot overflow 64 bits.
    const uint64_t middle = (lowLow >> 32) + (lowHigh & kLowHalf) + (highLow & kLowHalf);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & kLowHalf)};
}

// Long division of a two-word number by a one-word number in 32-bit digits (Knuth's algorithm D
// specialised to this shape, as in Hacker's Delight, "divlu").
WideQuotient DivideWide(Uint128 dividend, uint64_t divisor) {
    assert(divisor != 0 && dividend.High < divisor);

    // Step 1: normalize so that the divisor's top bit is set; the quotient is unchanged and the
    // remainder comes out shifted by the same amount.
    const int shift = std::countl_zero(divisor);
    uint64_t high = dividend.High;
    uint64_t low = dividend.Low;
    if (shift != 0) {
        divisor <<= shift;
        high = (high << shift) | (low >> (64 - shift));
        low <<= shift;
    }
    const uint64_t divisorHigh = divisor >> 32;
    const uint64_t divisorLow = divisor & kLowHalf;
    const uint64_t lowDigit1 = low >> 32;
    const uint64_t lowDigit0 = low & kLowHalf;

    // Step 2: each quotient digit is estimated from the top digits and corrected at most twice.
    auto quotientDigit = [&](uint64_t top, uint64_t nextDigit) {
        uint64_t digit = top / divisorHigh;
        uint64_t rest = top - digit * divisorHigh;
        while (digit >= kHalfBase || digit * divisorLow > ((rest << 32) | nextDigit)) {
            --digit;
            rest += divisorHigh;
            if (rest >= kHalfBase) {
                break;
            }
        }
        return digit;
    };

    // Step 3: first digit from (high, lowDigit1), then the partial remainder and the second digit.
    const uint64_t digit1 = quotientDigit(high, lowDigit1);
    const uint64_t partial = ((high << 32) | lowDigit1) - digit1 * divisor;  // modulo 2^64
    const uint64_t digit0 = quotientDigit(partial, lowDigit0);
    const uint64_t remainder = ((partial << 32) | lowDigit0) - digit0 * divisor;

    return {(digit1 << 32) | digit0, remainder >> shift};
}

}  // namespace portable

}  // namespace kalvora
