// The software extended precision against two oracles: the exact reference (rational arithmetic
// rounded once, on every compiler and CPU) and, where it exists, the x87 hardware. Every
// comparison is of bit patterns and must show zero differences. The reference is slow, so it
// judges the first cases of each generator; the hardware is fast and judges all of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "ExactReference.h"
#include "HardwareExtended.h"
#include "worksheet/DecimalDigits.h"
#include "worksheet/Extended.h"
#include "worksheet/PowersOfTen.h"
#include "worksheet/ZakatAmounts.h"

namespace kalvora {
namespace {

// The first kReferenceCases random cases of each generator are judged by the reference on every
// platform; where the hardware exists, it judges those too and goes on to kHardwareCases.
constexpr int kReferenceCases = 200'000;
constexpr int kHardwareCases = 1'000'000;
constexpr int kReportedDifferences = 5;

// The cases a generator runs here: all it has where the hardware can judge them, else the ones
// the reference judges.
int CasesToRun(int referenceCases, int hardwareCases) {
    return hardware::Available() ? std::max(referenceCases, hardwareCases) : referenceCases;
}

std::string Show(const Extended& x) {
    char text[64];
    std::snprintf(text, sizeof text, "%c0x%016llXp%+d", x.Negative ? '-' : '+',
                  static_cast<unsigned long long>(x.Significand), x.Exponent - 63);
    return text;
}

std::string Show(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%a (bits 0x%016llX)", x,
                  static_cast<unsigned long long>(std::bit_cast<uint64_t>(x)));
    return text;
}

std::string Show(const DecimalDigits& d) {
    return std::string(d.IsNegative ? "-" : "+") + "0." + d.DigitString + "E" +
           std::to_string(d.DecimalExponent);
}

bool Same(const Extended& a, const Extended& b) {
    return a == b;
}
bool Same(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
bool Same(const DecimalDigits& a, const DecimalDigits& b) {
    return a == b;
}

// The reference's answer when it is asked, else none.
template <class Compute>
auto Ask(bool asked, Compute compute) -> std::optional<decltype(compute())> {
    return asked ? std::optional(compute()) : std::nullopt;
}

// Counts the library results that differ from an oracle's answer and reports the first few in
// full, with every oracle's answer: when the two oracles disagree with each other, the fault is
// in one of them.
template <class T>
class OracleLog {
  public:
    explicit OracleLog(std::string what) : what_(std::move(what)) {}
    ~OracleLog() { EXPECT_EQ(count_, 0) << what_ << ": differences from the oracles"; }

    void Check(const T& library, const std::optional<T>& reference,
               const std::optional<T>& hardware, const std::function<std::string()>& describe) {
        const bool same =
            (!reference || Same(library, *reference)) && (!hardware || Same(library, *hardware));
        if (!same && count_++ < kReportedDifferences) {
            ADD_FAILURE() << what_ << ": " << describe() << "\n  library   " << Show(library)
                          << "\n  reference " << (reference ? Show(*reference) : "(not asked)")
                          << "\n  hardware  " << (hardware ? Show(*hardware) : "(none)");
        }
    }

  private:
    std::string what_;
    int count_ = 0;
};

// Operands from TestFloat-like significand patterns and a range of exponents.
class OperandSource {
  public:
    explicit OperandSource(uint64_t seed) : random_(seed) {}

    uint64_t Significand() {
        constexpr uint64_t kTop = uint64_t{1} << 63;
        switch (Below(8)) {
            case 0:  // walking one bit
                return kTop | (uint64_t{1} << Below(63));
            case 1: {  // a run of ones
                const int length = static_cast<int>(Below(64));
                const uint64_t run = length == 0 ? 0 : (~uint64_t{0} >> (64 - length));
                return kTop | (run << Below(static_cast<uint64_t>(64 - length + 1)) % 64);
            }
            case 2:  // few significant bits: exact products, ties and carries
                return (Below(1 << 12) | 1) << 51 | kTop;
            case 3:  // all ones below the top, or just below a carry
                return ~uint64_t{0} - Below(4);
            case 4: {  // exactly half a unit at a random place (a double's is 11), then +-1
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
        const int exponent =
            minExponent +
            static_cast<int>(Below(static_cast<uint64_t>(maxExponent - minExponent + 1)));
        return {Below(2) == 1, exponent, significand};
    }

    double FiniteDouble() {
        double value;
        do {
            value = std::bit_cast<double>(random_());
        } while (!std::isfinite(value));
        return value;
    }

    uint64_t Below(uint64_t bound) { return random_() % bound; }
    std::mt19937_64& Engine() { return random_; }

  private:
    std::mt19937_64 random_;
};

TEST(ExtendedArithmeticTest, WideningFromDoubleAndInt64) {
    OperandSource source(1);
    OracleLog<Extended> doubles("ExtendedFromDouble");
    OracleLog<Extended> integers("ExtendedFromInt64");
    auto checkDouble = [&](double value, bool withReference) {
        doubles.Check(ExtendedFromDouble(value),
                      Ask(withReference, [&] { return reference::FromDouble(value); }),
                      hardware::FromDouble(value), [&] { return Show(value); });
    };
    auto checkInteger = [&](int64_t integer, bool withReference) {
        integers.Check(ExtendedFromInt64(integer),
                       Ask(withReference, [&] { return reference::FromInt64(integer); }),
                       hardware::FromInt64(integer), [&] { return std::to_string(integer); });
    };
    for (int i = 0; i < CasesToRun(kReferenceCases, kHardwareCases); ++i) {
        checkDouble(source.FiniteDouble(), i < kReferenceCases);
        checkInteger(static_cast<int64_t>(source.Engine()()) >> source.Below(64),
                     i < kReferenceCases);
    }
    for (double value : {0.0, -0.0, DBL_MIN, -DBL_MIN, DBL_MAX, -DBL_MAX, DBL_TRUE_MIN,
                         std::nextafter(DBL_MIN, 0.0)}) {
        checkDouble(value, true);
    }
    for (int64_t integer : {INT64_MIN, INT64_MAX, int64_t{0}, int64_t{-1}}) {
        checkInteger(integer, true);
    }
}

TEST(ExtendedArithmeticTest, MultiplyAndDivide) {
    OperandSource source(2);
    OracleLog<Extended> products("Multiply");
    OracleLog<Extended> quotients("Divide");
    for (int i = 0; i < CasesToRun(kReferenceCases, kHardwareCases); ++i) {
        const bool withReference = i < kReferenceCases;
        const Extended a = source.Operand(-300, 300);
        const Extended b = source.Operand(-300, 300);
        products.Check(Multiply(a, b),
                       Ask(withReference, [&] { return reference::Multiply(a, b); }),
                       hardware::Multiply(a, b), [&] { return Show(a) + " * " + Show(b); });
        quotients.Check(Divide(a, b), Ask(withReference, [&] { return reference::Divide(a, b); }),
                        hardware::Divide(a, b), [&] { return Show(a) + " / " + Show(b); });
    }
    // Zero operands keep the sign rule of the product and the quotient.
    const Extended one = ExtendedFromInt64(1);
    for (const Extended& zero : {Extended{false, 0, 0}, Extended{true, 0, 0}}) {
        for (const Extended& other : {one, Extended{true, one.Exponent, one.Significand}}) {
            products.Check(Multiply(zero, other), reference::Multiply(zero, other),
                           hardware::Multiply(zero, other), [&] { return Show(zero) + " * 1"; });
            quotients.Check(Divide(zero, other), reference::Divide(zero, other),
                            hardware::Divide(zero, other), [&] { return Show(zero) + " / 1"; });
        }
    }
}

TEST(ExtendedArithmeticTest, RoundToInteger) {
    OperandSource source(3);
    OracleLog<Extended> log("RoundToInteger");
    auto check = [&](const Extended& x, bool withReference) {
        log.Check(RoundToInteger(x),
                  Ask(withReference, [&] { return reference::RoundToInteger(x); }),
                  hardware::RoundToInteger(x), [&] { return Show(x); });
    };
    for (int i = 0; i < CasesToRun(kReferenceCases, kHardwareCases); ++i) {
        check(source.Operand(-4, 66), i < kReferenceCases);
    }
    // Every k + 1/2 and its neighbors one unit of the last place away, for small and large k.
    for (uint64_t k : {uint64_t{0}, uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{1} << 40,
                       (uint64_t{1} << 40) + 1, (uint64_t{1} << 62) - 1}) {
        const Extended half = Divide(ExtendedFromUint64(2 * k + 1), ExtendedFromUint64(2));
        for (const Extended& x :
             {half, Extended{half.Negative, half.Exponent, half.Significand + 1},
              Extended{half.Negative, half.Exponent, half.Significand - 1},
              Extended{true, half.Exponent, half.Significand}}) {
            check(x, true);
        }
    }
}

TEST(ExtendedArithmeticTest, RoundToDouble) {
    OperandSource source(4);
    OracleLog<double> log("ExtendedToDouble");
    auto check = [&](const Extended& x, bool withReference) {
        log.Check(ExtendedToDouble(x), Ask(withReference, [&] { return reference::ToDouble(x); }),
                  hardware::ToDouble(x), [&] { return Show(x); });
    };
    for (int i = 0; i < CasesToRun(kReferenceCases, kHardwareCases); ++i) {
        // Normal, subnormal, underflowing to zero, and overflowing exponents.
        check(i % 2 == 0 ? source.Operand(-1140, -1000) : source.Operand(-1100, 1100),
              i < kReferenceCases);
    }
    // The largest and smallest exponents, with significands that round down, to a tie and up.
    for (int exponent : {1023, 1024, -1022, -1023, -1074, -1075, -1076}) {
        for (uint64_t significand :
             {~uint64_t{0}, uint64_t{1} << 63, (uint64_t{3} << 62), ~uint64_t{0} << 10,
              (~uint64_t{0} << 11) | (uint64_t{1} << 10)}) {
            check({false, exponent, significand}, true);
            check({true, exponent, significand}, true);
        }
    }
}

TEST(ExtendedArithmeticTest, PowersOfTenAndTheZakatRate) {
    OracleLog<Extended> powers("PowerOfTen");
    for (int k = 0; k <= 700; ++k) {
        powers.Check(PowerOfTen(k), reference::PowerOfTen(k), hardware::PowerOfTen(k),
                     [&] { return "10^" + std::to_string(k); });
    }
    OracleLog<Extended> rate("kZakatRate");
    rate.Check(kZakatRate, reference::ZakatRate(), hardware::ZakatRate(), [] { return "0.025"; });
}

void CheckDigits(OracleLog<DecimalDigits>& log, double value, int significantDigits, int decimals,
                 bool withReference) {
    log.Check(
        GenerateDecimalDigits(ExtendedFromDouble(value), significantDigits, decimals),
        Ask(withReference,
            [&] { return reference::GenerateDecimalDigits(value, significantDigits, decimals); }),
        hardware::GenerateDecimalDigits(value, significantDigits, decimals), [&] {
            return Show(value) + " P=" + std::to_string(significantDigits) +
                   " D=" + std::to_string(decimals);
        });
}

TEST(ExtendedArithmeticTest, DecimalDigitsAcrossMagnitudes) {
    OperandSource source(5);
    OracleLog<DecimalDigits> log("GenerateDecimalDigits");
    std::uniform_int_distribution<int64_t> cents(-1'000'000'000'000, 1'000'000'000'000);
    for (int i = 0; i < CasesToRun(kReferenceCases, kHardwareCases); ++i) {
        double value;
        switch (i % 3) {
            case 0:  // any finite double
                value = source.FiniteDouble();
                break;
            case 1:  // amounts with a few decimals, where the cut to two decimals matters
                value = static_cast<double>(cents(source.Engine())) / (i % 2 == 0 ? 1000.0 : 8.0);
                break;
            default:  // whole numbers of every size up to 2^63
                value = static_cast<double>(static_cast<int64_t>(source.Engine()()) >>
                                            source.Below(64));
                break;
        }
        CheckDigits(log, value, 18, 2, i < kReferenceCases);
        CheckDigits(log, value, 15, 9999, i < kReferenceCases);
    }
    // Binary exponents where the decimal exponent estimate is off in either direction.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY)}) {
            CheckDigits(log, value, 18, 2, true);
            CheckDigits(log, value, 15, 9999, true);
        }
    }
    // Around every power of ten.
    for (int k = -323; k <= 308; ++k) {
        const double power = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY)}) {
            CheckDigits(log, value, 18, 2, true);
            CheckDigits(log, value, 15, 9999, true);
        }
    }
}

// Every yearly remainder R = 12 d the worksheet forms for monthly differences d in a range
// around 0, and random large ones: the yearly and monthly zakat and their digits.
TEST(ExtendedArithmeticTest, ZakatOfEveryRemainderPattern) {
    OracleLog<double> yearlyLog("YearlyZakat");
    OracleLog<double> monthlyLog("MonthlyZakat");
    OracleLog<DecimalDigits> digitsLog("GenerateDecimalDigits of zakat");
    auto check = [&](int64_t monthlyDifference, bool withReference) {
        const int64_t remainder = 12 * monthlyDifference;
        const double yearly = YearlyZakat(remainder);
        yearlyLog.Check(
            yearly, Ask(withReference, [&] { return reference::YearlyZakat(remainder); }),
            hardware::YearlyZakat(remainder), [&] { return "R=" + std::to_string(remainder); });
        const double monthly = MonthlyZakat(yearly);
        monthlyLog.Check(monthly,
                         Ask(withReference, [&] { return reference::MonthlyZakat(yearly); }),
                         hardware::MonthlyZakat(yearly), [&] { return "Y=" + Show(yearly); });
        CheckDigits(digitsLog, yearly, 18, 2, withReference);
        CheckDigits(digitsLog, monthly, 18, 2, withReference);
    };
    // Every difference up to the reference's range, and on to 10^6 where the hardware judges.
    constexpr int64_t kReferenceRange = 50'000;
    const int64_t range = CasesToRun(kReferenceRange, 1'000'000);
    for (int64_t d = -range; d <= range; ++d) {
        check(d, d >= -kReferenceRange && d <= kReferenceRange);
    }
    // Up to eight 32-bit amounts: |d| below 2^34.
    constexpr int kReferenceLarge = 50'000;
    std::mt19937_64 random(6);
    std::uniform_int_distribution<int64_t> large(-(int64_t{1} << 34), int64_t{1} << 34);
    for (int i = 0; i < CasesToRun(kReferenceLarge, 200'000); ++i) {
        check(large(random), i < kReferenceLarge);
    }
}

}  // namespace
}  // namespace kalvora
