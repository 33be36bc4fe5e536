#include "worksheet/DecimalDigits.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "worksheet/PowersOfTen.h"

namespace kalvora {

namespace {

constexpr int kRawDigits = 18;
constexpr uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr uint64_t kTenTo18 = 1'000'000'000'000'000'000;

// round(|value| × 10^(18 − exponent)): the product (or, for a negative power, the quotient)
// rounded to extended precision, then to a whole number, ties to even.
uint64_t ScaledToEighteenDigits(const Extended& magnitude, int decimalExponent) {
    const int k = kRawDigits - decimalExponent;
    const Extended scaled =
        k >= 0 ? Multiply(magnitude, PowerOfTen(k)) : Divide(magnitude, PowerOfTen(-k));
    return IntegerMagnitude(RoundToInteger(scaled));
}

}  // namespace

DecimalDigits GenerateDecimalDigits(const Extended& value, int significantDigits, int decimals) {
    assert(significantDigits >= 1 && significantDigits <= kRawDigits && decimals >= 0);

    // Step 1: zero, of either sign.
    if (value.IsZero()) {
        return {};
    }
    const Extended magnitude{false, value.Exponent, value.Significand};

    // Step 2: estimate the decimal exponent from the binary one: 19728 / 65536 is log10(2)
    // rounded down, and the shift floors also for negative exponents. The estimate is the true
    // exponent or one less, except at binary exponents -877 and -681 where it is one too large;
    // step 3 catches that.
    int exponent = ((value.Exponent * 19728) >> 16) + 1;

    // Step 3: scale to 18 integer digits.
    uint64_t scaled = ScaledToEighteenDigits(magnitude, exponent);
    if (scaled < kTenTo17) {
        --exponent;
        scaled = ScaledToEighteenDigits(magnitude, exponent);
    }

    // Step 4: one digit too many (the estimate was one too small, or rounding reached 10^18).
    // scaled < 10^19 − 5 here, so the quotient stays below 10^18.
    if (scaled >= kTenTo18) {
        const Extended tenth = Divide(ExtendedFromUint64(scaled), ExtendedFromUint64(10));
        scaled = IntegerMagnitude(RoundToInteger(tenth));
        ++exponent;
    }
    assert(scaled >= kTenTo17 && scaled < kTenTo18);

    // Step 5: the 18 raw digits.
    char raw[kRawDigits];
    for (int i = kRawDigits - 1; i >= 0; --i) {
        raw[i] = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }

    // Step 6: every digit lies beyond the decimals asked for.
    int kept = exponent + decimals;
    if (kept < 0) {
        return {};
    }

    // Step 7: cut to the digits asked for, rounding half up on the cut.
    kept = std::min({kept, significantDigits, kRawDigits});
    if (kept < kRawDigits && raw[kept] >= '5') {
        int position = kept - 1;
        while (position >= 0 && raw[position] == '9') {
            --position;  // a carried nine becomes 0 and is dropped below
        }
        if (position < 0) {
            raw[0] = '1';
            kept = 1;
            ++exponent;
        } else {
            ++raw[position];
            kept = position + 1;
        }
    }

    // Step 8: drop trailing zeros; nothing left means zero, without a sign.
    while (kept > 0 && raw[kept - 1] == '0') {
        --kept;
    }
    if (kept == 0) {
        return {false, exponent, std::string()};
    }

    // Step 9: a value that keeps digits keeps its sign.
    return {value.Negative, exponent, std::string(raw, static_cast<size_t>(kept))};
}

}  // namespace kalvora
