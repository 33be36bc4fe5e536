#include "ExactReference.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <map>

#include "DigitRules.h"

namespace kalvora::reference {

namespace {

constexpr int kExtendedBits = 64;
constexpr int kDoubleBits = 53;
constexpr int kDoubleSmallestUnit = -1074;  // 2^-1074, the smallest subnormal
constexpr int kDoubleOverflow = 1024;       // 2^1024 and above round to infinity

Exact Magnitude(Exact x) {
    x.Negative = false;
    return x;
}

// Rounded to `bits` significant bits, with no unit of the last place below 2^smallestUnit:
// the result is Count × 2^UnitExponent (Count may reach 2^bits after a carry).
struct Rounded {
    BigUnsigned Count;
    int UnitExponent = 0;
};
Rounded RoundToBits(const Exact& x, int bits, int smallestUnit) {
    const int unit = std::max(FloorLog2(x) - (bits - 1), smallestUnit);
    return {RoundToMultiple(x, unit), unit};
}

}  // namespace

Exact ExactOf(const Extended& value) {
    return {value.Negative, value.Significand, 1, value.Exponent - 63};
}

Exact ExactOf(double value) {
    assert(std::isfinite(value));
    // value = fraction × 2^exponent with 0.5 <= |fraction| < 1; fraction × 2^53 is a whole
    // number, also for a subnormal value.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto whole = static_cast<uint64_t>(std::ldexp(fraction, kDoubleBits));
    return {std::signbit(value), whole, 1, exponent - kDoubleBits};
}

Exact ExactOf(int64_t value) {
    // −value in unsigned arithmetic, so that the smallest int64_t needs no special case.
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return {value < 0, magnitude, 1, 0};
}

Exact ExactOf(const BigUnsigned& value) {
    return {false, value, 1, 0};
}

Exact ExactFraction(const BigUnsigned& numerator, const BigUnsigned& denominator) {
    assert(!denominator.IsZero());
    return {false, numerator, denominator, 0};
}

Exact operator*(const Exact& a, const Exact& b) {
    return {a.Negative != b.Negative, a.Numerator * b.Numerator, a.Denominator * b.Denominator,
            a.Exponent + b.Exponent};
}

Exact operator/(const Exact& a, const Exact& b) {
    assert(!b.Numerator.IsZero());
    return {a.Negative != b.Negative, a.Numerator * b.Denominator, a.Denominator * b.Numerator,
            a.Exponent - b.Exponent};
}

bool SameValue(const Exact& a, const Exact& b) {
    if (a.Numerator.IsZero() || b.Numerator.IsZero()) {
        return a.Numerator.IsZero() && b.Numerator.IsZero();
    }
    if (a.Negative != b.Negative) {
        return false;
    }
    // a.N × b.D × 2^a.E = b.N × a.D × 2^b.E, with the power of two moved to the side it fits.
    BigUnsigned left = a.Numerator * b.Denominator;
    BigUnsigned right = b.Numerator * a.Denominator;
    if (a.Exponent >= b.Exponent) {
        left = left << (a.Exponent - b.Exponent);
    } else {
        right = right << (b.Exponent - a.Exponent);
    }
    return left == right;
}

int FloorLog2(const Exact& x) {
    assert(!x.Numerator.IsZero());
    // 2^(n-1) <= N < 2^n and 2^(d-1) <= D < 2^d put N ÷ D strictly between 2^(n-d-1) and
    // 2^(n-d+1): the answer is n − d, or one less when N < D × 2^(n−d).
    const int guess = x.Numerator.BitLength() - x.Denominator.BitLength();
    const bool reachesGuess = guess >= 0 ? x.Numerator >= (x.Denominator << guess)
                                         : (x.Numerator << -guess) >= x.Denominator;
    return x.Exponent + (reachesGuess ? guess : guess - 1);
}

BigUnsigned RoundToMultiple(const Exact& x, int quantumExponent) {
    // |x| ÷ 2^q = N × 2^(E−q) ÷ D: the power of two goes to whichever side keeps it whole.
    BigUnsigned numerator = x.Numerator;
    BigUnsigned denominator = x.Denominator;
    const int shift = x.Exponent - quantumExponent;
    if (shift >= 0) {
        numerator = numerator << shift;
    } else {
        denominator = denominator << -shift;
    }
    DivisionResult division = Divide(numerator, denominator);
    // The dropped part is Remainder ÷ Denominator: compare it with one half as 2 R against D.
    const BigUnsigned twiceRemainder = division.Remainder << 1;
    if (twiceRemainder > denominator ||
        (twiceRemainder == denominator && division.Quotient.IsOdd())) {
        division.Quotient = division.Quotient + 1;
    }
    return division.Quotient;
}

Extended RoundToExtended(const Exact& x) {
    if (x.Numerator.IsZero()) {
        return {x.Negative, 0, 0};
    }
    Rounded rounded = RoundToBits(x, kExtendedBits, std::numeric_limits<int>::min());
    if (rounded.Count.BitLength() > kExtendedBits) {  // carried up to 2^64
        rounded = {BigUnsigned::PowerOfTwo(kExtendedBits - 1), rounded.UnitExponent + 1};
    }
    return {x.Negative, rounded.UnitExponent + kExtendedBits - 1, rounded.Count.ToUint64()};
}

double RoundToDouble(const Exact& x) {
    const double sign = x.Negative ? -1.0 : 1.0;
    if (x.Numerator.IsZero()) {
        return std::copysign(0.0, sign);
    }
    const Rounded rounded = RoundToBits(x, kDoubleBits, kDoubleSmallestUnit);
    if (rounded.Count.IsZero()) {
        return std::copysign(0.0, sign);
    }
    if (rounded.Count.BitLength() + rounded.UnitExponent > kDoubleOverflow) {
        return sign * std::numeric_limits<double>::infinity();
    }
    // Count <= 2^53 is a double exactly, and Count × 2^UnitExponent is one too, so ldexp is exact.
    return sign * std::ldexp(static_cast<double>(rounded.Count.ToUint64()), rounded.UnitExponent);
}

Exact RoundToWhole(const Exact& x) {
    return {x.Negative, RoundToMultiple(x, 0), 1, 0};
}

Extended FromDouble(double value) {
    return RoundToExtended(ExactOf(value));
}

Extended FromInt64(int64_t value) {
    return RoundToExtended(ExactOf(value));
}

Extended Multiply(const Extended& a, const Extended& b) {
    return RoundToExtended(ExactOf(a) * ExactOf(b));
}

Extended Divide(const Extended& dividend, const Extended& divisor) {
    return RoundToExtended(ExactOf(dividend) / ExactOf(divisor));
}

Extended RoundToInteger(const Extended& value) {
    return RoundToExtended(RoundToWhole(ExactOf(value)));
}

double ToDouble(const Extended& value) {
    return RoundToDouble(ExactOf(value));
}

Extended PowerOfTen(int k) {
    assert(k >= 0);
    constexpr int kExactLimit = 27;
    // Each power is worked out once, when first asked for.
    static std::map<int, Extended> known;
    if (const auto found = known.find(k); found != known.end()) {
        return found->second;
    }
    Extended power = RoundToExtended(ExactOf(BigUnsigned::PowerOfTen(k % kExactLimit)));
    const Exact factor = ExactOf(BigUnsigned::PowerOfTen(kExactLimit));
    for (int i = 0; i < k / kExactLimit; ++i) {
        power = RoundToExtended(ExactOf(power) * factor);
    }
    known.emplace(k, power);
    return power;
}

Extended ZakatRate() {
    return RoundToExtended(ExactFraction(1, 40));
}

double YearlyZakat(int64_t yearlyRemainder) {
    return RoundToDouble(ExactOf(RoundToExtended(ExactOf(yearlyRemainder) * ExactOf(ZakatRate()))));
}

double MonthlyZakat(double yearlyZakat) {
    return RoundToDouble(ExactOf(RoundToExtended(ExactOf(yearlyZakat) / ExactOf(int64_t{12}))));
}

DecimalDigits GenerateDecimalDigits(double value, int significantDigits, int decimals) {
    const Exact exact = ExactOf(value);
    if (exact.Numerator.IsZero()) {
        return {};
    }
    const Exact magnitude = Magnitude(exact);
    const auto whole = [](const Exact& x) {
        return RoundToMultiple(ExactOf(RoundToExtended(x)), 0).ToUint64();
    };
    const oracle::DigitArithmetic arithmetic{
        [&](int k) {
            return whole(k >= 0 ? magnitude * ExactOf(PowerOfTen(k))
                                : magnitude / ExactOf(PowerOfTen(-k)));
        },
        [&](uint64_t s) { return whole(ExactFraction(s, 10)); },
    };
    return oracle::DigitsByTheRules(exact.Negative, FloorLog2(exact), arithmetic, significantDigits,
                                    decimals);
}

std::string Text(const Exact& x) {
    return std::string(x.Negative ? "-" : "+") + "0x" + x.Numerator.HexText() + "/0x" +
           x.Denominator.HexText() + "p" + std::to_string(x.Exponent);
}

}  // namespace kalvora::reference
