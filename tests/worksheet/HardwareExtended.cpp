/*
 * Performs extended arithmetic on the hardware 80-bit long double, converting between the Extended
 * record and the raw x87 bytes. Each entry point first asks Available and returns nullopt when
 * long double lacks the x87 format or the FPU is not at 64-bit round-to-nearest.
 * GenerateDecimalDigits supplies hardware scaling and digit-dropping steps to DigitsByTheRules. On
 * other targets the file compiles to stubs that report unavailability.
 */
#include "HardwareExtended.h"

#include <cfloat>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// Defined only on x86 targets whose long double has a 64-bit significand; every other target uses
// the stubs after the #else.
#define KALVORA_X87_LONG_DOUBLE 1
#endif

#ifdef KALVORA_X87_LONG_DOUBLE

#include <array>
#include <cfenv>
#include <cmath>
#include <cstring>

#include "DigitRules.h"

namespace kalvora::hardware {

namespace {

long double ToHardware(const Extended& x) {
    const long double magnitude =
        x.IsZero() ? 0.0L : std::ldexp(static_cast<long double>(x.Significand), x.Exponent - 63);
    return x.Negative ? -magnitude : magnitude;
}

// The x87 format: 64-bit significand with an explicit top bit, then sign and 15-bit exponent.
Extended FromHardware(long double value) {
    unsigned char bytes[sizeof(long double)];
    // The value is read byte by byte: bytes 0 to 7 hold the significand, and bytes 8 and 9 hold
    // the sign and the biased exponent, in x86 little-endian order.
    std::memcpy(bytes, &value, sizeof value);
    uint64_t significand;
    uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const bool negative = (signAndExponent >> 15) != 0;
    // A zero significand maps to the zero record but keeps the sign, so -0 stays negative.
    if (significand == 0) {
        return {negative, 0, 0};
    }
    // Subtracting the bias 16383 makes 1.0, which is stored with exponent 16383, come out as
    // Exponent 0.
    return {negative, (signAndExponent & 0x7FFF) - 16383, significand};
}

// 10^k by the same sequence of roundings as the library's powers of ten.
long double HardwarePowerOfTen(int k) {
    constexpr int kExactLimit = 27;
    static const std::array<long double, kExactLimit + 1> exact = [] {
        std::array<long double, kExactLimit + 1> powers{};
        powers[0] = 1.0L;
        for (int i = 1; i <= kExactLimit; ++i) {
            powers[i] = powers[i - 1] * 10.0L;  // exact: 5^27 < 2^64
        }
        return powers;
    }();
    // Example: k = 30 takes exact[3] and multiplies it once by 10^27, and each further 27 adds one
    // rounded multiply. Callers pass only k >= 0.
    long double power = exact[k % kExactLimit];
    for (int i = 0; i < k / kExactLimit; ++i) {
        power *= exact[kExactLimit];
    }
    return power;
}

long double Widened(double value) {
    return static_cast<long double>(value);
}

}  // namespace

// Long double must have the x87 format, and the FPU must round to nearest at full 64-bit
// precision: some systems start threads with the precision control set to 53 bits.
bool Available() {
    // Computed once, on the first call, from the FPU state of the calling thread. volatile keeps
    // the sum from being folded at compile time. 1 + 2^-63 differs from 1 only with a 64-bit
    // significand; at 53-bit precision the sum rounds back to 1 and the difference is 0.
    static const bool available = [] {
        volatile long double one = 1.0L;
        volatile long double lowestBit = std::ldexp(1.0L, -63);
        return (one + lowestBit) - one == lowestBit && std::fegetround() == FE_TONEAREST;
    }();
    return available;
}

std::optional<Extended> FromDouble(double value) {
    return Available() ? std::optional(FromHardware(Widened(value))) : std::nullopt;
}

std::optional<Extended> FromInt64(int64_t value) {
    return Available() ? std::optional(FromHardware(static_cast<long double>(value)))
                       : std::nullopt;
}

std::optional<Extended> Multiply(const Extended& a, const Extended& b) {
    return Available() ? std::optional(FromHardware(ToHardware(a) * ToHardware(b))) : std::nullopt;
}

std::optional<Extended> Divide(const Extended& dividend, const Extended& divisor) {
    return Available() ? std::optional(FromHardware(ToHardware(dividend) / ToHardware(divisor)))
                       : std::nullopt;
}

std::optional<Extended> RoundToInteger(const Extended& value) {
    return Available() ? std::optional(FromHardware(std::nearbyint(ToHardware(value))))
                       : std::nullopt;
}

std::optional<double> ToDouble(const Extended& value) {
    return Available() ? std::optional(static_cast<double>(ToHardware(value))) : std::nullopt;
}

std::optional<Extended> PowerOfTen(int k) {
    return Available() ? std::optional(FromHardware(HardwarePowerOfTen(k))) : std::nullopt;
}

std::optional<Extended> ZakatRate() {
    return Available() ? std::optional(FromHardware(0.025L)) : std::nullopt;
}

std::optional<double> YearlyZakat(int64_t yearlyRemainder) {
    if (!Available()) {
        return std::nullopt;
    }
    // The product is formed in long double and rounded to double only at the end.
    return static_cast<double>(static_cast<long double>(yearlyRemainder) * 0.025L);
}

std::optional<double> MonthlyZakat(double yearlyZakat) {
    if (!Available()) {
        return std::nullopt;
    }
    // Divides at 64-bit precision and then rounds to double once.
    return static_cast<double>(Widened(yearlyZakat) / 12.0L);
}

std::optional<DecimalDigits> GenerateDecimalDigits(double value, int significantDigits,
                                                   int decimals) {
    if (!Available()) {
        return std::nullopt;
    }
    // Both 0 and -0 compare equal to 0 and return no digits.
    if (value == 0) {
        return DecimalDigits{};
    }
    const long double magnitude = std::fabs(Widened(value));
    int frexpExponent;
    // Only the exponent is kept: frexpExponent − 1 is the power of two at or below the magnitude.
    // For example, 10.0 is 0.625 × 2^4, which gives 3.
    std::frexp(magnitude, &frexpExponent);  // magnitude = f × 2^e with 0.5 <= f < 1
    const oracle::DigitArithmetic arithmetic{
        [&](int k) {
            const long double product =
                k >= 0 ? magnitude * HardwarePowerOfTen(k) : magnitude / HardwarePowerOfTen(-k);
            // The first operation scales the magnitude by 10^k (dividing by 10^-k when k is
            // negative) and rounds to the nearest integer. nearbyint follows the current rounding
            // mode, which Available has required to be to-nearest.
            return static_cast<uint64_t>(std::nearbyint(product));
        },
        [](uint64_t s) {
            // The second operation drops one decimal digit as s / 10 rounded to nearest; 125 gives
            // 12 because the tie goes to even.
            return static_cast<uint64_t>(std::nearbyint(static_cast<long double>(s) / 10.0L));
        },
    };
    // The sign is passed separately as value < 0, because the digit operations see only the
    // magnitude.
    return oracle::DigitsByTheRules(value < 0, frexpExponent - 1, arithmetic, significantDigits,
                                    decimals);
}

}  // namespace kalvora::hardware

#else

namespace kalvora::hardware {

// Without the x87 format every entry point reports unavailability.
bool Available() {
    return false;
}

std::optional<Extended> FromDouble(double) {
    return std::nullopt;
}
std::optional<Extended> FromInt64(int64_t) {
    return std::nullopt;
}
std::optional<Extended> Multiply(const Extended&, const Extended&) {
    return std::nullopt;
}
std::optional<Extended> Divide(const Extended&, const Extended&) {
    return std::nullopt;
}
std::optional<Extended> RoundToInteger(const Extended&) {
    return std::nullopt;
}
std::optional<double> ToDouble(const Extended&) {
    return std::nullopt;
}
std::optional<Extended> PowerOfTen(int) {
    return std::nullopt;
}
std::optional<Extended> ZakatRate() {
    return std::nullopt;
}
std::optional<double> YearlyZakat(int64_t) {
    return std::nullopt;
}
std::optional<double> MonthlyZakat(double) {
    return std::nullopt;
}
std::optional<DecimalDigits> GenerateDecimalDigits(double, int, int) {
    return std::nullopt;
}

}  // namespace kalvora::hardware

#endif
