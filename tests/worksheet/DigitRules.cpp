#include "DigitRules.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace kalvora::oracle {

namespace {

constexpr uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr uint64_t kTenTo18 = 1'000'000'000'000'000'000;

// ⌊a ÷ b⌋ for b > 0, also for negative a.
int FloorDivide(int a, int b) {
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

// The decimal number `digits` plus one ("" counts as 0).
std::string PlusOne(std::string digits) {
    if (digits.empty()) {
        return "1";
    }
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) {
        digits[static_cast<size_t>(i)] = '0';
    }
    if (i < 0) {
        return "1" + digits;
    }
    ++digits[static_cast<size_t>(i)];
    return digits;
}

}  // namespace

DecimalDigits DigitsByTheRules(bool negative, int binaryExponent, const DigitArithmetic& arithmetic,
                               int significantDigits, int decimals) {
    // Step 2: the estimate of the decimal exponent.
    int exponent = FloorDivide(binaryExponent * 19728, 65536) + 1;

    // Step 3, with one step down where the estimate was one too large (S below 10^17).
    uint64_t s = arithmetic.ScaledByPowerOfTen(18 - exponent);
    if (s < kTenTo17) {
        --exponent;
        s = arithmetic.ScaledByPowerOfTen(18 - exponent);
    }

    // Step 4: nineteen digits (S = 10^18) lose the last one.
    if (s >= kTenTo18) {
        s = arithmetic.Tenth(s);
        ++exponent;
    }

    // Step 5: the eighteen raw digits.
    char buffer[24];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, s);
    const std::string_view raw(buffer, static_cast<size_t>(written.ptr - buffer));
    if (raw.size() != 18) {
        return {true, 9999, "raw digits " + std::string(raw)};  // cannot match any library result
    }

    // Step 6: nothing is kept when no digit reaches the decimals asked for.
    int k = exponent + decimals;
    if (k < 0) {
        return {};
    }

    // Step 7: cut, rounding up on a next digit of 5 or more.
    k = std::min({k, significantDigits, 18});
    std::string kept(raw.substr(0, static_cast<size_t>(k)));
    if (k < 18 && raw[static_cast<size_t>(k)] >= '5') {
        const std::string sum = PlusOne(kept);
        if (sum.size() > kept.size()) {
            ++exponent;  // 99...9 + 1, or the rounding digit became the first digit
        }
        kept = sum;
    }

    // Step 8: trailing zeros go; no digit left means zero.
    while (!kept.empty() && kept.back() == '0') {
        kept.pop_back();
    }
    if (kept.empty()) {
        return {false, exponent, ""};
    }

    // Step 9: the sign, the exponent and the digits kept.
    return {negative, exponent, kept};
}

}  // namespace kalvora::oracle
