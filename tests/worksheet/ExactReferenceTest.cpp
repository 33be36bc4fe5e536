// The exact reference itself, against values worked out by hand (or by any exact arithmetic):
// the big integers, the one rounding rule at every precision, and the operations built on them.
// Where x87 hardware exists, ExtendedArithmeticTest also compares it with the hardware case by
// case.

#include "ExactReference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "BigUnsigned.h"
#include "tests/support/Printers.h"

namespace kalvora {

// Prints an Extended as its sign, its significand in hex and its exponent in decimal, so a failed
// EXPECT_EQ on Extended values shows all three fields. The std::dec switches the stream back so
// that later numbers are not printed in hex.
std::ostream& operator<<(std::ostream& out, const Extended& x) {
    return out << (x.Negative ? "-" : "+") << "0x" << std::hex << std::uppercase << x.Significand
               << std::dec << " exponent " << x.Exponent;
}

namespace reference {

// Lets EXPECT_EQ print BigUnsigned operands in hex when a comparison fails, as in the Division
// rows.
std::ostream& operator<<(std::ostream& out, const BigUnsigned& x) {
    return out << "0x" << x.HexText();
}

namespace {

// Two(n) is 2^n as a BigUnsigned, the building block of most exact values below.
BigUnsigned Two(int exponent) {
    return BigUnsigned::PowerOfTwo(exponent);
}

// Flips the sign even when the value is zero, which is how the negative-zero rows are built.
Exact Negated(Exact x) {
    x.Negative = !x.Negative;
    return x;
}

// Clears the sign so that SameValue compares only the magnitude, while RoundsToWhole checks the
// sign on its own.
Exact Magnitude(Exact x) {
    x.Negative = false;
    return x;
}

// (numerator ÷ denominator) × 2^exponent
Exact Scaled(const BigUnsigned& numerator, const BigUnsigned& denominator, int exponent) {
    Exact x = ExactFraction(numerator, denominator);
    // The exponent is assigned, not added to the fraction's, so Scaled(3, 1, -1080) means 3 ×
    // 2^-1080.
    x.Exponent = exponent;
    return x;
}

// Compares doubles by their bit patterns, because EXPECT_EQ on doubles would count 0.0 and -0.0 as
// equal.
uint64_t Bits(double x) {
    return std::bit_cast<uint64_t>(x);
}

TEST(BigUnsignedTest, KnownValues) {
    const BigUnsigned max64 = ~uint64_t{0};
    EXPECT_EQ(BigUnsigned().DecimalText(), "0");
    EXPECT_EQ(BigUnsigned().BitLength(), 0);
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1, which in hex is sixteen digits of FF..FE followed by
    // 00..01.
    EXPECT_EQ((max64 * max64).HexText(), "FFFFFFFFFFFFFFFE0000000000000001");
    EXPECT_EQ((max64 + 1).HexText(), "10000000000000000");
    EXPECT_EQ((max64 + 1).BitLength(), 65);
    EXPECT_EQ((Two(96) - 1).HexText(), "FFFFFFFFFFFFFFFFFFFFFFFF");
    EXPECT_EQ(Two(100).DecimalText(), "1267650600228229401496703205376");
    // 25! is built by repeated multiplication by a small factor, so the carries run through every
    // word of a growing number.
    BigUnsigned factorial = 1;
    for (uint64_t i = 2; i <= 25; ++i) {
        factorial = factorial * i;
    }
    EXPECT_EQ(factorial.DecimalText(), "15511210043330985984000000");
    EXPECT_EQ(BigUnsigned::PowerOfTen(27), BigUnsigned(7450580596923828125u) << 27);  // 5^27 2^27
    // A shift by 33 crosses a word boundary: bit 63 moves to bit 96 and bit 0 moves to bit 33.
    EXPECT_EQ((BigUnsigned(0x8000000000000001u) << 33).HexText(), "1000000000000000200000000");
    EXPECT_LT(max64, Two(64));
    EXPECT_GT(Two(64), max64);
    // Bit(70) must be set and both neighbours clear, which rules out an off-by-one in the bit
    // index.
    EXPECT_TRUE(Two(70).Bit(70));
    EXPECT_FALSE(Two(70).Bit(69));
    EXPECT_FALSE(Two(70).Bit(71));
    EXPECT_EQ(BigUnsigned(12345).ToUint64(), 12345u);
}

TEST(BigUnsignedTest, Division) {
    struct Row {
        const char* Name;
        BigUnsigned Dividend, Divisor, Quotient, Remainder;
    };
    const BigUnsigned tenTo15 = BigUnsigned::PowerOfTen(15);
    // Each row is dividend, divisor, quotient, remainder. For example, (2^64 - 1)(2^64 + 1) =
    // 2^128 - 1, so 2^128 divided by 2^64 + 1 gives 2^64 - 1 with remainder 1.
    const Row rows[] = {
        {"zero", 0, 3, 0, 0},
        {"smaller than the divisor", 5, 7, 0, 5},
        {"by one", Two(100), 1, Two(100), 0},
        {"10^30 + 7 by 10^15", BigUnsigned::PowerOfTen(30) + 7, tenTo15, tenTo15, 7},
        {"2^128 - 1 by 2^64 - 1", Two(128) - 1, Two(64) - 1, Two(64) + 1, 0},
        {"2^128 by 2^64 + 1", Two(128), Two(64) + 1, Two(64) - 1, 1},
        {"by ten", 1234567, 10, 123456, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const DivisionResult result = Divide(row.Dividend, row.Divisor);
        EXPECT_EQ(result.Quotient, row.Quotient);
        EXPECT_EQ(result.Remainder, row.Remainder);
    }
}

TEST(ExactReferenceTest, FloorLog2) {
    // FloorLog2 gives the largest n with 2^n ≤ |x|. For 1/3, 0.25 ≤ 1/3 < 0.5 gives -2. The value
    // 1/(2^64 - 1) lies just above 2^-64. For -3 × 2^-1080, the 3 lies in [2, 4), so the result is
    // -1079 and the sign plays no part.
    EXPECT_EQ(FloorLog2(ExactOf(int64_t{1})), 0);
    EXPECT_EQ(FloorLog2(ExactFraction(3, 4)), -1);
    EXPECT_EQ(FloorLog2(ExactFraction(1, 3)), -2);
    EXPECT_EQ(FloorLog2(ExactFraction(1, Two(64) - 1)), -64);
    EXPECT_EQ(FloorLog2(ExactOf(Two(100))), 100);
    EXPECT_EQ(FloorLog2(ExactOf(Two(100) - 1)), 99);
    EXPECT_EQ(FloorLog2(Negated(Scaled(3, 1, -1080))), -1079);
}

TEST(ExactReferenceTest, ExactValuesOfDoublesAndIntegers) {
    EXPECT_TRUE(SameValue(ExactOf(0.1), Scaled(3602879701896397, 1, -55)));
    EXPECT_TRUE(SameValue(ExactOf(-2.5), Negated(ExactFraction(5, 2))));
    EXPECT_TRUE(SameValue(ExactOf(DBL_TRUE_MIN), Scaled(1, 1, -1074)));
    // DBL_MAX is 53 one bits scaled by 2^971, that is 2^1024 - 2^971.
    EXPECT_TRUE(SameValue(ExactOf(DBL_MAX), Scaled(Two(53) - 1, 1, 971)));
    EXPECT_TRUE(ExactOf(-0.0).Negative);
    EXPECT_TRUE(ExactOf(-0.0).Numerator.IsZero());
    EXPECT_TRUE(SameValue(ExactOf(INT64_MIN), Negated(ExactOf(Two(63)))));
    // SameValue compares exact rationals, so 333/1000 does not pass for 1/3.
    EXPECT_FALSE(SameValue(ExactFraction(1, 3), ExactFraction(333, 1000)));
    EXPECT_FALSE(SameValue(ExactOf(1.0), ExactOf(-1.0)));
}

TEST(ExactReferenceTest, RoundsToExtended) {
    struct Row {
        const char* Name;
        Exact Value;
        Extended Expected;
    };
    // kTop is the significand of any power of two: the top bit set and all others clear.
    constexpr uint64_t kTop = uint64_t{1} << 63;
    // Each Extended is {Negative, Exponent, Significand}, with value Significand × 2^(Exponent -
    // 63). For 1/3 = 0.0101…b, the top bit sits at 2^-2, and the bits after the 64 kept ones are
    // 1010…, which is above half a unit, so the result rounds up to …AB. For 2^64 + 1, the one
    // dropped bit is exactly half a unit and the kept last bit is even, so it rounds down. For
    // 2^65 - 1, the tie rounds up and carries into the exponent. The 3 × 2^-5000 row shows that no
    // exponent floor applies here.
    const Row rows[] = {
        {"1/3 rounds up", ExactFraction(1, 3), {false, -2, 0xAAAAAAAAAAAAAAAB}},
        {"2/3", ExactFraction(2, 3), {false, -1, 0xAAAAAAAAAAAAAAAB}},
        {"1/10", ExactFraction(1, 10), {false, -4, 0xCCCCCCCCCCCCCCCD}},
        {"-1/40", Negated(ExactFraction(1, 40)), {true, -6, 0xCCCCCCCCCCCCCCCD}},
        {"2^64 - 1 is exact", ExactOf(Two(64) - 1), {false, 63, ~uint64_t{0}}},
        {"2^64 + 1: a tie, to even (down)", ExactOf(Two(64) + 1), {false, 64, kTop}},
        {"2^64 + 3: a tie, to even (up)", ExactOf(Two(64) + 3), {false, 64, kTop + 2}},
        {"2^64 + 3 + 2^-200: above the tie",
         ExactOf(Two(64) + 3) * ExactFraction(Two(200) + 1, Two(200)),
         {false, 64, kTop + 2}},
        {"2^65 - 1 carries to 2^65", ExactOf(Two(65) - 1), {false, 65, kTop}},
        {"10^27 is exact", ExactOf(BigUnsigned::PowerOfTen(27)), {false, 89, 0xCECB8F27F4200F3A}},
        {"10^28", ExactOf(BigUnsigned::PowerOfTen(28)), {false, 93, 0x813F3978F8940984}},
        {"tiny, far below any double", Scaled(3, 1, -5000), {false, -4999, kTop | (kTop >> 1)}},
        {"negative zero", Negated(ExactOf(int64_t{0})), {true, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(RoundToExtended(row.Value), row.Expected) << Text(row.Value);
    }
}

TEST(ExactReferenceTest, RoundsToDouble) {
    struct Row {
        const char* Name;
        Exact Value;
        double Expected;
    };
    // The rows cover ties between doubles, the subnormal range and overflow. For instance, (2^53 -
    // 1) × 2^-1075 lies exactly halfway between the largest subnormal and DBL_MIN, and the tie
    // goes to the even one, DBL_MIN. DBL_MAX + 2^970 is a tie that rounds up to 2^1024, which is
    // infinity.
    const Exact dblMax = ExactOf(DBL_MAX);
    const Row rows[] = {
        {"1/3", ExactFraction(1, 3), 1.0 / 3.0},
        {"1/10", ExactFraction(1, 10), 0.1},
        {"2^53 + 1: a tie, to even (down)", ExactOf(Two(53) + 1), 9007199254740992.0},
        {"2^53 + 3: a tie, to even (up)", ExactOf(Two(53) + 3), 9007199254740996.0},
        {"half the smallest subnormal: a tie, to zero", Scaled(1, 1, -1075), 0.0},
        {"three quarters of it: up", Scaled(3, 1, -1076), DBL_TRUE_MIN},
        {"just above half of it: up", Scaled(Two(20) + 1, Two(20), -1075), DBL_TRUE_MIN},
        {"below half: negative zero", Negated(Scaled(1, 1, -1076)), -0.0},
        {"subnormal with a carry into the normals", Scaled(Two(53) - 1, 1, -1075), DBL_MIN},
        {"DBL_MAX plus half a unit: a tie, up to infinity", ExactOf(Two(1024) - Two(970)),
         INFINITY},
        {"DBL_MAX plus a quarter unit: down", ExactOf(Two(1024) - Two(970) - Two(969)), DBL_MAX},
        {"-2^1024", Negated(ExactOf(Two(1024))), -INFINITY},
        {"DBL_MAX itself", dblMax, DBL_MAX},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Comparing bits makes the -0.0 row fail if the result is +0.0.
        EXPECT_EQ(Bits(RoundToDouble(row.Value)), Bits(row.Expected))
            << std::hexfloat << RoundToDouble(row.Value) << " for " << Text(row.Value);
    }
}

TEST(ExactReferenceTest, RoundsToWhole) {
    struct Row {
        const char* Name;
        Exact Value;
        bool Negative;
        BigUnsigned Magnitude;
    };
    // Rounding to a whole number also uses ties to even. The value (2^70 + 2)/2^71 is 1/2 + 2^-70,
    // just above the tie, so it rounds to 1. The -1/2 row must come back as a zero that still
    // carries its sign.
    const Row rows[] = {
        {"5/2: a tie, to even (down)", ExactFraction(5, 2), false, 2},
        {"7/2: a tie, to even (up)", ExactFraction(7, 2), false, 4},
        {"-7/2", Negated(ExactFraction(7, 2)), true, 4},
        {"-1/2 keeps its sign", Negated(ExactFraction(1, 2)), true, 0},
        {"1/2 + 2^-70", ExactFraction(Two(70) + 2, Two(71)), false, 1},
        {"2/3", ExactFraction(2, 3), false, 1},
        {"a large whole value stays", ExactOf(Two(80) + 1), false, Two(80) + 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const Exact whole = RoundToWhole(row.Value);
        EXPECT_EQ(whole.Negative, row.Negative);
        EXPECT_TRUE(SameValue(Magnitude(whole), ExactOf(row.Magnitude))) << Text(whole);
    }
}

TEST(ExactReferenceTest, PowersOfTenAndTheZakatRate) {
    // Up to 10^27 every power is exact and must equal the BigUnsigned value. 10^28 rounds to the
    // same Extended as the 10^28 row of RoundsToExtended, and the rate equals the magnitude of the
    // -1/40 row there.
    for (int k = 0; k <= 27; ++k) {
        EXPECT_TRUE(SameValue(ExactOf(PowerOfTen(k)), ExactOf(BigUnsigned::PowerOfTen(k))))
            << "10^" << k;
    }
    EXPECT_EQ(PowerOfTen(28), (Extended{false, 93, 0x813F3978F8940984}));
    EXPECT_EQ(ZakatRate(), (Extended{false, -6, 0xCCCCCCCCCCCCCCCD}));
}

// The worked examples of the zakat amounts and the decimal digits.
TEST(ExactReferenceTest, ZakatAndDecimalDigitsExamples) {
    // 148140 × 0.025 = 3703.5, and 3703.5 / 12 = 308.625 = 2469/8. Both are exact in binary, so
    // plain equality holds.
    EXPECT_EQ(YearlyZakat(148140), 3703.5);
    EXPECT_EQ(MonthlyZakat(3703.5), 308.625);
    EXPECT_EQ(Bits(MonthlyZakat(YearlyZakat(132))), Bits(std::nextafter(0.275, 0.0)));
    EXPECT_EQ(Bits(MonthlyZakat(YearlyZakat(108))), Bits(0.225));
    EXPECT_EQ(Bits(YearlyZakat(-12)), Bits(-0.3));

    struct Row {
        const char* Name;
        double Value;
        int SignificantDigits;
        int Decimals;
        DecimalDigits Expected;
    };
    // DecimalDigits is {IsNegative, DecimalExponent, DigitString}, with value 0.digits ×
    // 10^exponent. For example, 308.625 at two decimals is 0.30863E3, trailing zeros are dropped
    // (-470 gives "47"), and 999.995 carries to 0.1E4.
    const Row rows[] = {
        {"zero", 0.0, 18, 2, {}},
        {"negative zero", -0.0, 18, 2, {}},
        {"308.625, held exactly, rounds half up", 308.625, 18, 2, {false, 3, "30863"}},
        {"0.125 to two decimals", 0.125, 18, 2, {false, 0, "13"}},
        {"0.125 plain", 0.125, 15, 9999, {false, 0, "125"}},
        {"2.675 is held below it", 2.675, 18, 2, {false, 1, "267"}},
        {"0.275 is held above it", 0.275, 18, 2, {false, 0, "28"}},
        {"0.995 is held below it", 0.995, 18, 2, {false, 0, "99"}},
        {"999.995: the carry adds a digit", 999.995, 18, 2, {false, 4, "1"}},
        {"-0.004 rounds to zero without a sign", -0.004, 18, 2, {false, -2, ""}},
        {"-0.005", -0.005, 18, 2, {true, -1, "1"}},
        {"0.0001 lies beyond the decimals", 0.0001, 18, 2, {false, 0, ""}},
        {"1E-5 plain", 0.00001, 15, 9999, {false, -4, "1"}},
        {"10^15 plain", 1e15, 15, 9999, {false, 16, "1"}},
        {"15 significant digits", 123456789012345678.0, 15, 9999, {false, 18, "123456789012346"}},
        {"-470", -470.0, 15, 9999, {true, 3, "47"}},
        {"-2147483648", -2147483648.0, 18, 2, {true, 10, "2147483648"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A decimals value of 9999 leaves the cut to significantDigits alone.
        EXPECT_EQ(GenerateDecimalDigits(row.Value, row.SignificantDigits, row.Decimals),
                  row.Expected);
    }
}

}  // namespace
}  // namespace reference
}  // namespace kalvora
