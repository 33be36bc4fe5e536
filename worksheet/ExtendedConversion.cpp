#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

#include "worksheet/Extended.h"
#include "worksheet/ExtendedRounding.h"

namespace kalvora {

namespace {

static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");

constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleExponentBias = 1023;
constexpr int kDoubleMinExponent = -1022;  // of the smallest normal double
constexpr int kDoubleMaxExponent = 1023;
constexpr uint64_t kDoubleFractionMask = (uint64_t{1} << kDoubleFractionBits) - 1;
constexpr uint64_t kDoubleInfinityBits = uint64_t{0x7FF} << kDoubleFractionBits;

// A non-zero magnitude m × 2^(exponentOfBit0): shifted so that its top bit is set.
Extended Normalized(bool negative, int exponentOfBit0, uint64_t magnitude) {
    const int leadingZeros = std::countl_zero(magnitude);
    return {negative, exponentOfBit0 + 63 - leadingZeros, magnitude << leadingZeros};
}

}  // namespace

Extended ExtendedFromUint64(uint64_t value) {
    return value == 0 ? Extended{} : Normalized(false, 0, value);
}

Extended ExtendedFromInt64(int64_t value) {
    // The magnitude in unsigned arithmetic, so that INT64_MIN needs no special case.
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return value == 0 ? Extended{} : Normalized(value < 0, 0, magnitude);
}

Extended ExtendedFromDouble(double value) {
    assert(std::isfinite(value));
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biasedExponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
    const uint64_t fraction = bits & kDoubleFractionMask;

    if (biasedExponent == 0) {  // zero or subnormal: fraction × 2^-1074
        return fraction == 0
                   ? Extended{negative, 0, 0}
                   : Normalized(negative, kDoubleMinExponent - kDoubleFractionBits, fraction);
    }
    const uint64_t significand = fraction | (uint64_t{1} << kDoubleFractionBits);
    return {negative, biasedExponent - kDoubleExponentBias, significand << 11};
}

double ExtendedToDouble(const Extended& value) {
    const uint64_t signBit = value.Negative ? uint64_t{1} << 63 : 0;
    if (value.IsZero()) {
        return std::bit_cast<double>(signBit);
    }

    // Step 1: keep 53 bits of a normal result; a subnormal one keeps fewer, as many as fit above
    // 2^-1074.
    int dropped = 63 - kDoubleFractionBits;
    if (value.Exponent < kDoubleMinExponent) {
        dropped += kDoubleMinExponent - value.Exponent;
    }
    detail::ShiftedOut parts = detail::ShiftRightWithFraction(value.Significand, 0, dropped);

    // Step 2: round once. A carry may reach 2^53 (the exponent goes up) or, for a subnormal, 2^52
    // (it becomes the smallest normal); adding the kept bits into the packed word handles both.
    if (detail::RoundsUp(parts.Kept, parts.Fraction)) {
        ++parts.Kept;
    }

    // Step 3: pack. For a subnormal the biased exponent is 0 and Kept carries the implicit bit's
    // place itself.
    if (value.Exponent < kDoubleMinExponent) {
        return std::bit_cast<double>(signBit | parts.Kept);
    }
    const uint64_t biasedExponent = static_cast<uint64_t>(value.Exponent + kDoubleExponentBias);
    const uint64_t bits = (biasedExponent << kDoubleFractionBits) +
                          (parts.Kept - (uint64_t{1} << kDoubleFractionBits));
    if (value.Exponent > kDoubleMaxExponent || bits >= kDoubleInfinityBits) {
        return std::bit_cast<double>(signBit | kDoubleInfinityBits);
    }
    return std::bit_cast<double>(signBit | bits);
}

Extended RoundToInteger(const Extended& value) {
    if (value.IsZero() || value.Exponent >= 63) {
        return value;  // no fraction bits
    }
    // Bits below 2^0: 63 − Exponent of them; for Exponent < −1 the whole value is below one half.
    const int fractionBits = 63 - value.Exponent;
    detail::ShiftedOut parts = detail::ShiftRightWithFraction(value.Significand, 0, fractionBits);
    if (detail::RoundsUp(parts.Kept, parts.Fraction)) {
        ++parts.Kept;  // cannot wrap: Kept < 2^63 here
    }
    if (parts.Kept == 0) {
        return {value.Negative, 0, 0};
    }
    return Normalized(value.Negative, 0, parts.Kept);
}

uint64_t IntegerMagnitude(const Extended& value) {
    if (value.IsZero()) {
        return 0;
    }
    assert(value.Exponent >= 0 && value.Exponent <= 63);
    return value.Significand >> (63 - value.Exponent);
}

}  // namespace kalvora
