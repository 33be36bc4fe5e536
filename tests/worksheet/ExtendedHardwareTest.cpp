// The software extended precision against the x87 hardware, which computes in the same format
// (64-bit significand, round to nearest, ties to even). Every comparison is of bit patterns and
// must show zero differences.

#include <gtest/gtest.h>

#include <cfloat>

#if defined(__x86_64__) && LDBL_MANT_DIG == 64

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "worksheet/DecimalDigits.h"
#include "worksheet/Extended.h"
#include "worksheet/PowersOfTen.h"
#include "worksheet/ZakatAmounts.h"

namespace kalvora {
namespace {

// Each random loop below runs this many cases.
constexpr int kRandomCases = 1'000'000;
// Every difference is counted, but only the first five in each log are printed in full.
constexpr int kReportedDifferences = 5;

// Prints Significand × 2^(Exponent - 63) in the form %X p %d. For example, 1.0 shows as
// +0x8000000000000000p-63.
std::string Hex(const Extended& x) {
    char text[64];
    std::snprintf(text, sizeof text, "%c0x%016llXp%+d", x.Negative ? '-' : '+',
                  static_cast<unsigned long long>(x.Significand), x.Exponent - 63);
    return text;
}

// The raw bits are printed alongside %a so that a sign of zero or a difference in the last bit is
// visible.
std::string Hex(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%a (bits 0x%016llX)", x,
                  static_cast<unsigned long long>(std::bit_cast<uint64_t>(x)));
    return text;
}

// Shows digits as 0.digits E exponent. For example, 308.625 cut to two decimals shows as
// +0.30863E3.
std::string Text(const DecimalDigits& d) {
    return std::string(d.IsNegative ? "-" : "+") + "0." + d.DigitString + "E" +
           std::to_string(d.DecimalExponent);
}

// Builds the same value in long double: Significand × 2^(Exponent - 63). std::ldexp only scales,
// so for the exponents used here (about ±1140) the result is exact.
long double ToHardware(const Extended& x) {
    const long double magnitude =
        x.IsZero() ? 0.0L : std::ldexp(static_cast<long double>(x.Significand), x.Exponent - 63);
    return x.Negative ? -magnitude : magnitude;
}

// Reads the x87 80-bit layout byte by byte: bytes 0–7 hold the 64-bit significand with its
// explicit top bit, and bytes 8–9 hold the sign bit and the 15-bit biased exponent.
Extended FromHardware(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    uint64_t significand;
    uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const bool negative = (signAndExponent >> 15) != 0;
    // Every zero is mapped to exponent 0, so a hardware zero compares equal to {negative, 0, 0}
    // whatever its exponent field holds.
    if (significand == 0) {
        return {negative, 0, 0};
    }
    return {negative, (signAndExponent & 0x7FFF) - 16383, significand};
}

// Counts differences and reports the first few in full.
class DifferenceLog {
  public:
    explicit DifferenceLog(std::string what) : what_(std::move(what)) {}
    // Fails the test at scope end if any difference was counted, even those beyond the printed
    // five.
    ~DifferenceLog() { EXPECT_EQ(count_, 0) << what_ << ": differences from the hardware"; }

    // The describe callback runs only for reported differences, so the text for a case is built at
    // most five times per log.
    void Check(bool same, const std::function<std::string()>& describe) {
        if (!same && count_++ < kReportedDifferences) {
            ADD_FAILURE() << what_ << ": " << describe();
        }
    }

  private:
    std::string what_;
    int count_ = 0;
};

// Operands from TestFloat-like significand patterns and a range of exponents.
class OperandSource {
  public:
    // A fixed seed per test makes every run draw the same cases.
    explicit OperandSource(uint64_t seed) : random_(seed) {}

    // Picks one of five significand patterns, or plain random bits (three chances in eight). The
    // top bit is always set, so each operand is normalized.
    uint64_t Significand() {
        constexpr uint64_t kTop = uint64_t{1} << 63;
        switch (Below(8)) {
            case 0:  // walking one bit
                return kTop | (uint64_t{1} << Below(63));
            case 1: {  // a run of ones
                const int length = static_cast<int>(Below(64));
                const uint64_t run = length == 0 ? 0 : (~uint64_t{0} >> (64 - length));
                // Because % binds tighter than <<, the shift is Below(…) % 64. This folds the one
                // shift of 64, possible only when length is 0, back to 0.
                return kTop | (run << Below(static_cast<uint64_t>(64 - length + 1)) % 64);
            }
            case 2:  // few significant bits: exact products, ties and carries
                // At most 13 significant bits, in bits 51–63, so the product of two such
                // significands fits in 64 bits exactly.
                return (Below(1 << 12) | 1) << 51 | kTop;
            case 3:  // all ones below the top, or just below a carry
                return ~uint64_t{0} - Below(4);
            case 4: {  // exactly half a unit at a random place (a double's is 11), then +-1
                // place is in 1..63. The bits below place are cleared and bit place-1 is set,
                // which is exactly half a unit there. Adding Below(3) - 1 wraps for a draw of 0,
                // giving -1, 0 or +1. For example, with place 11, the low eleven bits become
                // 0x3FF, 0x400 or 0x401.
                const int place = 1 + static_cast<int>(Below(63));
                const uint64_t below = (uint64_t{1} << place) - 1;
                const uint64_t half = uint64_t{1} << (place - 1);
                return ((random_() & ~below) | half | kTop) + Below(3) - 1;
            }
            default:
                return random_() | kTop;
        }
    }

    Extended Operand(int minExponent, int maxExponent) {
        uint64_t significand = Significand();
        if ((significand >> 63) == 0) {
            significand |= uint64_t{1} << 63;
        }
        // The exponent is uniform over [minExponent, maxExponent], both ends included.
        const int exponent =
            minExponent +
            static_cast<int>(Below(static_cast<uint64_t>(maxExponent - minExponent + 1)));
        return {Below(2) == 1, exponent, significand};
    }

    // bound must not be zero.
    uint64_t Below(uint64_t bound) { return random_() % bound; }
    std::mt19937_64& Engine() { return random_; }

  private:
    std::mt19937_64 random_;
};

TEST(ExtendedHardwareTest, WideningFromDoubleAndInt64) {
    OperandSource source(1);
    DifferenceLog doubles("ExtendedFromDouble");
    DifferenceLog integers("ExtendedFromInt64");
    for (int i = 0; i < kRandomCases; ++i) {
        double value;
        // Raw 64-bit patterns are redrawn until finite, so subnormals and both signs of zero can
        // occur.
        do {
            value = std::bit_cast<double>(source.Engine()());
        } while (!std::isfinite(value));
        // Widening a double to long double is exact, so the hardware side is the exact value of
        // the double.
        doubles.Check(ExtendedFromDouble(value) == FromHardware(value),
                      [&] { return Hex(value) + " gave " + Hex(ExtendedFromDouble(value)); });

        // An arithmetic shift by 0–63 spreads the integers over every magnitude, from full 64-bit
        // values down to 0 and -1.
        const int64_t integer = static_cast<int64_t>(source.Engine()()) >> source.Below(64);
        integers.Check(
            ExtendedFromInt64(integer) == FromHardware(static_cast<long double>(integer)),
            [&] { return std::to_string(integer) + " gave " + Hex(ExtendedFromInt64(integer)); });
    }
    // INT64_MIN is the one value whose magnitude, 2^63, has no positive int64 counterpart.
    for (int64_t integer : {INT64_MIN, INT64_MAX, int64_t{0}, int64_t{-1}}) {
        integers.Check(
            ExtendedFromInt64(integer) == FromHardware(static_cast<long double>(integer)),
            [&] { return std::to_string(integer); });
    }
}

TEST(ExtendedHardwareTest, MultiplyAndDivide) {
    OperandSource source(2);
    DifferenceLog products("Multiply");
    DifferenceLog quotients("Divide");
    for (int i = 0; i < kRandomCases; ++i) {
        const Extended a = source.Operand(-300, 300);
        const Extended b = source.Operand(-300, 300);
        const Extended product = Multiply(a, b);
        // The hardware rounds the product once to 64 bits with ties to even. With exponents within
        // ±300, no product or quotient comes near the limits of long double.
        const Extended expectedProduct = FromHardware(ToHardware(a) * ToHardware(b));
        products.Check(product == expectedProduct, [&] {
            return Hex(a) + " * " + Hex(b) + ": expected " + Hex(expectedProduct) + ", got " +
                   Hex(product);
        });
        const Extended quotient = Divide(a, b);
        const Extended expectedQuotient = FromHardware(ToHardware(a) / ToHardware(b));
        quotients.Check(quotient == expectedQuotient, [&] {
            return Hex(a) + " / " + Hex(b) + ": expected " + Hex(expectedQuotient) + ", got " +
                   Hex(quotient);
        });
    }
}

TEST(ExtendedHardwareTest, RoundToInteger) {
    OperandSource source(3);
    DifferenceLog log("RoundToInteger");
    auto check = [&](const Extended& x) {
        const Extended rounded = RoundToInteger(x);
        // std::nearbyint uses the current rounding mode, which by default is to nearest with ties
        // to even. Exponents from -4 to 66 run from values below one up to values that are already
        // whole numbers.
        const Extended expected = FromHardware(std::nearbyint(ToHardware(x)));
        log.Check(rounded == expected,
                  [&] { return Hex(x) + ": expected " + Hex(expected) + ", got " + Hex(rounded); });
    };
    for (int i = 0; i < kRandomCases; ++i) {
        check(source.Operand(-4, 66));
    }
    // Every k + 1/2 and its neighbours one unit of the last place away, for small and large k.
    for (uint64_t k : {uint64_t{0}, uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{1} << 40,
                       (uint64_t{1} << 40) + 1, (uint64_t{1} << 62) - 1}) {
        // (2k + 1)/2 is exactly k + 1/2, since dividing by two only lowers the exponent. The two
        // neighbours one unit of the last place away must round down and up.
        const Extended half = Divide(ExtendedFromUint64(2 * k + 1), ExtendedFromUint64(2));
        check(half);
        check({half.Negative, half.Exponent, half.Significand + 1});
        check({half.Negative, half.Exponent, half.Significand - 1});
    }
}

TEST(ExtendedHardwareTest, RoundToDouble) {
    OperandSource source(4);
    DifferenceLog log("ExtendedToDouble");
    for (int i = 0; i < kRandomCases; ++i) {
        // Normal, subnormal, underflowing to zero, and overflowing exponents.
        const Extended x = i % 2 == 0 ? source.Operand(-1140, -1000) : source.Operand(-1100, 1100);
        const double converted = ExtendedToDouble(x);
        // The conversion from long double to double rounds once, including into subnormals and to
        // infinity.
        const double expected = static_cast<double>(ToHardware(x));
        log.Check(std::bit_cast<uint64_t>(converted) == std::bit_cast<uint64_t>(expected), [&] {
            return Hex(x) + ": expected " + Hex(expected) + ", got " + Hex(converted);
        });
    }
    // Exponent 1023 is the top normal double, 1024 overflows, -1022 is DBL_MIN's, -1074 is the
    // lowest subnormal, and -1075 and -1076 lie below it. For a normal double the low eleven bits
    // are dropped: ~0 << 10 sets exactly the half-unit bit among them, a tie whose odd kept part
    // rounds up with a carry.
    for (int exponent : {1023, 1024, -1022, -1023, -1074, -1075, -1076}) {
        for (uint64_t significand :
             {~uint64_t{0}, uint64_t{1} << 63, (uint64_t{3} << 62), ~uint64_t{0} << 10,
              (~uint64_t{0} << 11) | (uint64_t{1} << 10)}) {
            const Extended x{false, exponent, significand};
            const double expected = static_cast<double>(ToHardware(x));
            log.Check(
                std::bit_cast<uint64_t>(ExtendedToDouble(x)) == std::bit_cast<uint64_t>(expected),
                [&] { return Hex(x) + ": expected " + Hex(expected); });
        }
    }
}

// 10^k by the same sequence of roundings as PowerOfTen.
long double HardwarePowerOfTen(int k) {
    // The table is rebuilt on every call. Each entry is exact, so only the multiplications by the
    // largest entry can round.
    long double exact[kMaxExactPowerOfTen + 1];
    exact[0] = 1.0L;
    for (int i = 1; i <= kMaxExactPowerOfTen; ++i) {
        exact[i] = exact[i - 1] * 10.0L;  // exact: 5^27 < 2^64
    }
    // The remainder power starts the product, then one rounding multiplication follows for each
    // full step of kMaxExactPowerOfTen. For k = 2·kMaxExactPowerOfTen + 3, that is exact[3] times
    // the top entry twice, with two roundings.
    long double power = exact[k % kMaxExactPowerOfTen];
    for (int i = 0; i < k / kMaxExactPowerOfTen; ++i) {
        power *= exact[kMaxExactPowerOfTen];
    }
    return power;
}

TEST(ExtendedHardwareTest, PowersOfTenAndTheZakatRate) {
    DifferenceLog log("PowerOfTen");
    for (int k = 0; k <= 700; ++k) {
        log.Check(PowerOfTen(k) == FromHardware(HardwarePowerOfTen(k)),
                  [&] { return "10^" + std::to_string(k) + " gave " + Hex(PowerOfTen(k)); });
    }
    // The literal 0.025L is rounded to long double at compile time, once, to nearest.
    EXPECT_EQ(kZakatRate, FromHardware(0.025L));
    EXPECT_EQ(kZakatRate.Significand, 0xCCCCCCCCCCCCCCCDu);
}

// The decimal digits computed entirely in hardware long double, with the steps written out
// again independently (strings instead of digit arithmetic).
DecimalDigits HardwareDecimalDigits(double value, int significantDigits, int decimals) {
    if (value == 0) {
        return {};
    }
    // A double widened to long double is exact, and the sign is restored only at the end.
    const long double magnitude = std::fabs(static_cast<long double>(value));
    int binaryExponent;
    // std::frexp puts the magnitude in [2^(binaryExponent - 1), 2^binaryExponent).
    std::frexp(magnitude, &binaryExponent);
    // A fixed-point multiply and shift turn the binary exponent into a first guess at the decimal
    // exponent. The two checks that follow correct a guess that is one too high or one too low.
    int exponent = (((binaryExponent - 1) * 19728) >> 16) + 1;
    auto scaled = [&](int decimalExponent) {
        // When the guess is right, the product lands in [10^17, 10^18), that is, 18 digits. For
        // example, 308.625 gives exponent 3, k = 15, and 308625000000000000. A negative k divides
        // by 10^-k, so no negative power of ten is ever formed.
        const int k = 18 - decimalExponent;
        const long double product =
            k >= 0 ? magnitude * HardwarePowerOfTen(k) : magnitude / HardwarePowerOfTen(-k);
        return static_cast<uint64_t>(std::nearbyint(product));
    };
    uint64_t s = scaled(exponent);
    // Only 17 digits means the guess was one too high, so the scaling is redone with the next
    // lower exponent.
    if (s < 100'000'000'000'000'000u) {
        s = scaled(--exponent);
    }
    // 19 digits, possibly caused by rounding up at a power of ten, are cut back to 18 by a second
    // rounded division by ten.
    if (s >= 1'000'000'000'000'000'000u) {
        s = static_cast<uint64_t>(std::nearbyint(static_cast<long double>(s) / 10.0L));
        ++exponent;
    }
    std::string raw = std::to_string(s);
    // Any other digit count returns a marked result, so the comparison fails and the report shows
    // the raw digits.
    if (raw.size() != 18) {
        return {true, 9999, "raw digits " + raw};
    }
    // With value 0.raw × 10^exponent, the cut at `decimals` places after the point keeps exponent
    // + decimals digits. A negative count means even the first digit lies beyond the cut: for
    // 0.0001 at two decimals, exponent -3 gives -1.
    int k = exponent + decimals;
    if (k < 0) {
        return {};
    }
    k = std::min({k, significantDigits, 18});
    std::string kept = raw.substr(0, static_cast<size_t>(k));
    // Rounds half up on the next raw digit alone. The k < 18 test keeps raw[k] inside the string.
    if (k < 18 && raw[static_cast<size_t>(k)] >= '5') {
        // Add one to the decimal number `kept` (empty counts as 0).
        std::string sum = kept.empty() ? "0" : kept;
        // Walks left from the last digit, turning nines into zeros, until a digit can take the
        // carry.
        int i = static_cast<int>(sum.size()) - 1;
        for (; i >= 0 && sum[static_cast<size_t>(i)] == '9'; --i) {
            sum[static_cast<size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++sum[static_cast<size_t>(i)];
        } else {
            // All nines carried out, so the sum gains a leading one.
            sum.insert(sum.begin(), '1');
        }
        // For 999.995, the raw digits begin 999995, so kept is "99999" and the sum is "100000".
        // That sum is one digit longer, so exponent 3 becomes 4, and the zeros stripped below
        // leave "1".
        if (sum.size() > kept.size() && !kept.empty()) {
            ++exponent;  // 99..9 + 1 gained a digit
        } else if (kept.empty()) {
            ++exponent;  // the rounding digit became the first digit
        }
        kept = sum;
    }
    while (!kept.empty() && kept.back() == '0') {
        kept.pop_back();
    }
    // A result that rounds to zero drops its sign but keeps its exponent. For -0.004, this gives
    // {false, -2, ""}.
    if (kept.empty()) {
        return {false, exponent, ""};
    }
    return {value < 0, exponent, kept};
}

void CheckDigits(DifferenceLog& log, double value, int significantDigits, int decimals) {
    const DecimalDigits software =
        GenerateDecimalDigits(ExtendedFromDouble(value), significantDigits, decimals);
    // The software side starts from the library's own widening of the double, while the hardware
    // side starts from the double itself.
    const DecimalDigits hardware = HardwareDecimalDigits(value, significantDigits, decimals);
    log.Check(software == hardware, [&] {
        return Hex(value) + " P=" + std::to_string(significantDigits) +
               " D=" + std::to_string(decimals) + ": expected " + Text(hardware) + ", got " +
               Text(software);
    });
}

TEST(ExtendedHardwareTest, DecimalDigitsAcrossMagnitudes) {
    std::mt19937_64 random(5);
    DifferenceLog log("GenerateDecimalDigits");
    std::uniform_int_distribution<int64_t> cents(-1'000'000'000'000, 1'000'000'000'000);
    for (int i = 0; i < kRandomCases; ++i) {
        double value;
        switch (i % 3) {
            case 0:  // any finite double
                do {
                    value = std::bit_cast<double>(random());
                } while (!std::isfinite(value));
                break;
            case 1:  // amounts with a few decimals, where the cut to two decimals matters
                // Dividing by 1000 gives three decimals that binary cannot hold exactly. Dividing
                // by 8 gives exact eighths such as .125, which are exact ties at two decimals.
                // Case 1 falls on both odd and even i, so both divisors occur.
                value = static_cast<double>(cents(random)) / (i % 2 == 0 ? 1000.0 : 8.0);
                break;
            default:  // whole numbers of every size up to 2^63
                value = static_cast<double>(static_cast<int64_t>(random()) >> (random() % 64));
                break;
        }
        CheckDigits(log, value, 18, 2);
        CheckDigits(log, value, 15, 9999);
    }
    // Binary exponents where the decimal exponent estimate is off in either direction.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        // std::ldexp gives exact powers of two from the lowest subnormal to 2^1023. std::nextafter
        // toward zero of 2^-1074 is 0.0, so zero is covered too.
        const double power = std::ldexp(1.0, exponent);
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY)}) {
            CheckDigits(log, value, 18, 2);
            CheckDigits(log, value, 15, 9999);
        }
    }
    // Around every power of ten.
    for (int k = -323; k <= 308; ++k) {
        // std::strtod gives the double nearest 10^k. From 1e-323 upward, this starts in the
        // subnormals.
        const double power = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY)}) {
            CheckDigits(log, value, 18, 2);
            CheckDigits(log, value, 15, 9999);
        }
    }
}

// Every yearly remainder R = 12 d the worksheet forms for monthly differences d in
// [-10^6, 10^6], and random large ones: the yearly and monthly zakat and their digits.
TEST(ExtendedHardwareTest, ZakatOfEveryRemainderPattern) {
    DifferenceLog yearlyLog("YearlyZakat");
    DifferenceLog monthlyLog("MonthlyZakat");
    DifferenceLog digitsLog("GenerateDecimalDigits of zakat");
    auto check = [&](int64_t monthlyDifference) {
        // With |d| up to 2^34, the remainder stays below 2^38, far inside int64.
        const int64_t remainder = 12 * monthlyDifference;
        const double yearly = YearlyZakat(remainder);
        // The int64 converts exactly and the product rounds to 64 bits. The second rounding to
        // double must match YearlyZakat bit for bit.
        const double expectedYearly =
            static_cast<double>(static_cast<long double>(remainder) * 0.025L);
        yearlyLog.Check(std::bit_cast<uint64_t>(yearly) == std::bit_cast<uint64_t>(expectedYearly),
                        [&] {
                            return "R=" + std::to_string(remainder) + ": expected " +
                                   Hex(expectedYearly) + ", got " + Hex(yearly);
                        });
        const double monthly = MonthlyZakat(yearly);
        // The same two roundings apply to the monthly value: first the long double quotient, then
        // the double.
        const double expectedMonthly =
            static_cast<double>(static_cast<long double>(yearly) / 12.0L);
        monthlyLog.Check(
            std::bit_cast<uint64_t>(monthly) == std::bit_cast<uint64_t>(expectedMonthly), [&] {
                return "Y=" + Hex(yearly) + ": expected " + Hex(expectedMonthly) + ", got " +
                       Hex(monthly);
            });
        CheckDigits(digitsLog, yearly, 18, 2);
        CheckDigits(digitsLog, monthly, 18, 2);
    };
    // That is 2,000,001 consecutive differences, zero included.
    for (int64_t d = -1'000'000; d <= 1'000'000; ++d) {
        check(d);
    }
    // Up to eight 32-bit amounts: |d| below 2^34.
    std::mt19937_64 random(6);
    std::uniform_int_distribution<int64_t> large(-(int64_t{1} << 34), int64_t{1} << 34);
    for (int i = 0; i < 200'000; ++i) {
        check(large(random));
    }
}

}  // namespace
}  // namespace kalvora

#else

// Without the x87 80-bit long double there is no hardware to compare against, so this stub reports
// a skip.
TEST(ExtendedHardwareTest, NeedsX87LongDouble) {
    GTEST_SKIP() << "the hardware comparison needs the x87 80-bit long double";
}

#endif
