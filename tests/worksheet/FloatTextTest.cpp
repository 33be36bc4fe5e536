/*
 * Checks FloatToPlainText and FloatToGroupedText against fixed example tables, a hand-built digit
 * grouping and thousands of seeded random integers. It passes several separator pairs, including
 * one with neither ',' nor '.' and multi-byte UTF-8 characters, so the output must come from the
 * pair given. The last test switches the process-wide pair, checks the overloads that take no
 * separators, and then restores it.
 */
#include "worksheet/FloatText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "worksheet/NumberSeparators.h"

namespace kalvora {
namespace {

const NumberSeparators kDefault{",", "."};
const NumberSeparators kOdd{"~", "?"};  // no hard-coded ',' or '.' can pass with these
const NumberSeparators kIndonesian{".", ","};
const NumberSeparators kNarrowNoBreakSpace{"\u202F", ","};

// One example row holds a label for SCOPED_TRACE, the input value and the exact expected text.
struct DoubleRow {
    const char* Name;
    double Value;
    const char* Text;
};

TEST(FloatToPlainTextTest, Examples) {
    // The rows expect at most 15 significant digits (1/3 gives 0.333333333333333) and no trailing
    // zeros. Plain notation runs from 0.0001 up to 999999999999999, and E notation is used outside
    // that range: 0.00001 gives 1E-5 and 10^15 gives 1E15. Minus zero is written as 0, and NaN and
    // the infinities as NAN, INF and -INF.
    const DoubleRow rows[] = {
        {"94000000", 94000000, "94000000"},
        {"-470", -470, "-470"},
        {"0", 0, "0"},
        {"-0", -0.0, "0"},
        {"0.125", 0.125, "0.125"},
        {"-0.125", -0.125, "-0.125"},
        {"0.0001", 0.0001, "0.0001"},
        {"0.001", 0.001, "0.001"},
        {"0.00001", 0.00001, "1E-5"},
        {"0.000015", 0.000015, "1.5E-5"},
        {"10^15", 1e15, "1E15"},
        {"10^15 - 1", 999999999999999.0, "999999999999999"},
        {"123456789012345678", 123456789012345678.0, "1.23456789012346E17"},
        {"1.5", 1.5, "1.5"},
        {"0.1 (held as 0.1000000000000000055...)", 0.1, "0.1"},
        {"1/3", 1.0 / 3, "0.333333333333333"},
        {"2/3", 2.0 / 3, "0.666666666666667"},
        {"1e-300", 1e-300, "1E-300"},
        {"smallest subnormal", 4.9406564584124654e-324, "4.94065645841247E-324"},
        {"largest double", DBL_MAX, "1.79769313486232E308"},
        {"2^-877 (decimal exponent estimate one too large)", std::ldexp(1.0, -877),
         "9.9241610332961E-265"},
        {"2^-681 (decimal exponent estimate one too large)", std::ldexp(1.0, -681),
         "9.96719495109757E-206"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"infinity", std::numeric_limits<double>::infinity(), "INF"},
        {"minus infinity", -std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const DoubleRow& row : rows) {
        // Names the failing row in the message, because every row is checked by the same line.
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FloatToPlainText(row.Value, kDefault), row.Text);
    }
}

TEST(FloatToPlainTextTest, DecimalCharacterOnlyWithAFraction) {
    // With kOdd the decimal character appears only when a fraction is written. Plain text never
    // uses the grouping character, so 1234567.5 keeps its digits ungrouped.
    EXPECT_EQ(FloatToPlainText(0.125, kOdd), "0?125");
    EXPECT_EQ(FloatToPlainText(1234567.5, kOdd), "1234567?5");
    EXPECT_EQ(FloatToPlainText(1.5e-7, kOdd), "1?5E-7");
    EXPECT_EQ(FloatToPlainText(int64_t{1234567}, kOdd), "1234567");
    EXPECT_EQ(FloatToPlainText(2.5, kNarrowNoBreakSpace), "2,5");
    // Separators may be multi-byte UTF-8 strings and are inserted whole.
    EXPECT_EQ(FloatToPlainText(2.5, NumberSeparators{",", "\u066B"}), "2\u066B5");
}

// Whole numbers up to 15 digits read exactly as the integer text writes them.
TEST(FloatToPlainTextTest, WholeNumbersMatchIntegerText) {
    // Fixed edge values. The loop below adds each power of ten from 1 to 10^14 with its
    // neighbours, so 10^14 + 1, at 15 digits, is the widest of them.
    std::vector<int64_t> values = {0,
                                   1,
                                   -1,
                                   std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max(),
                                   201863462818,
                                   -201863462912};
    for (int64_t power = 1; power < 1'000'000'000'000'000; power *= 10) {
        for (int64_t v : {power - 1, power, power + 1}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    // A fixed seed makes the 20000 random values the same on every run.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int64_t> upTo15Digits(-999'999'999'999'999, 999'999'999'999'999);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(upTo15Digits(random));
    }
    for (int64_t value : values) {
        // Each value is checked through the integer overload and again after conversion to double.
        // ASSERT stops at the first mismatching value instead of reporting every one.
        ASSERT_EQ(FloatToPlainText(value, kOdd), std::to_string(value));
        ASSERT_EQ(FloatToPlainText(static_cast<double>(value), kOdd), std::to_string(value));
    }
}

TEST(FloatToGroupedTextTest, Examples) {
    // The rows expect exactly two decimals, rounded from the value as held with halves going away
    // from zero (0.125 gives 0.13, and 2.675, held below, gives 2.67). A minus sign appears only
    // when the rounded result is nonzero, digits are grouped in threes, and from 10^18 up the
    // output falls back to E text.
    const DoubleRow rows[] = {
        {"0", 0, "0.00"},
        {"-0", -0.0, "0.00"},
        {"5", 5, "5.00"},
        {"-5", -5, "-5.00"},
        {"999", 999, "999.00"},
        {"1000", 1000, "1,000.00"},
        {"-1000", -1000, "-1,000.00"},
        {"1234567", 1234567, "1,234,567.00"},
        {"12000000", 12000000, "12,000,000.00"},
        {"2147483647", 2147483647, "2,147,483,647.00"},
        {"-2147483648", -2147483648.0, "-2,147,483,648.00"},
        {"1.5", 1.5, "1.50"},
        {"0.125 is held exactly: half rounds away from zero", 0.125, "0.13"},
        {"-0.125", -0.125, "-0.13"},
        {"308.625", 308.625, "308.63"},
        {"2.675 is held below it", 2.675, "2.67"},
        {"0.275 is held above it", 0.275, "0.28"},
        {"0.225 is held above it", 0.225, "0.23"},
        {"0.995 is held below it", 0.995, "0.99"},
        {"999.995 is held above it: the carry adds a digit and a group", 999.995, "1,000.00"},
        {"0.005", 0.005, "0.01"},
        {"-0.005", -0.005, "-0.01"},
        {"-0.004 has no minus sign", -0.004, "0.00"},
        {"-0.0049", -0.0049, "0.00"},
        {"0.0001", 0.0001, "0.00"},
        {"0.025 / 12", 0.025 / 12, "0.00"},
        {"0.05", 0.05, "0.05"},
        {"0.095", 0.095, "0.10"},
        {"999999.999", 999999.999, "1,000,000.00"},
        {"10^17", 1e17, "100,000,000,000,000,000.00"},
        {"10^18 falls back to the plain text", 1e18, "1E18"},
        {"-1.5e20 (held exactly)", -1.5e20, "-1.5E20"},
        {"2.5e30 (held as 2.49999999999999990897e30)", 2.5e30, "2.49999999999999991E30"},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {"infinity", std::numeric_limits<double>::infinity(), "INF"},
        {"minus infinity", -std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const DoubleRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FloatToGroupedText(row.Value, kDefault), row.Text);
    }
}

TEST(FloatToGroupedTextTest, Separators) {
    struct Row {
        NumberSeparators Separators;
        double Value;
        const char* Text;
    };
    const Row rows[] = {
        {kIndonesian, 1234567, "1.234.567,00"},
        {kIndonesian, 0.125, "0,13"},
        {kIndonesian, -1000, "-1.000,00"},
        {kNarrowNoBreakSpace, 1234567, "1\u202F234\u202F567,00"},
        {{"\u00A0", ","}, 1234567, "1\u00A0234\u00A0567,00"},
        {{" ", ","}, 1234567, "1 234 567,00"},
        {kOdd, 1234567.891, "1~234~567?89"},
        {kOdd, -2147483648.0, "-2~147~483~648?00"},
        {kOdd, 0.005, "0?01"},
        {kOdd, 999.995, "1~000?00"},
        {kOdd, 1e18, "1E18"},
        {kOdd, 1.5e20, "1?5E20"},
        {{"\U0001F4B0", "\u2396"},
         1234.5,
         "1\U0001F4B0"
         "234\u239650"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(FloatToGroupedText(row.Value, row.Separators), row.Text);
    }
}

// An independent grouping of the integer's decimal digits.
std::string GroupedByHand(int64_t value, const NumberSeparators& separators) {
    // Worked example: -1234567 with kOdd gives the digit string 1234567 of size 7. A separator
    // goes before indices 1 and 4, where the count of remaining digits divides by three, which
    // gives -1~234~567?00.
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += separators.GroupingChar;
        }
        out += digits[i];
    }
    return out + separators.DecimalChar + "00";
}

// Whole numbers below 10^18 keep all their digits; every power-of-ten boundary and random values.
TEST(FloatToGroupedTextTest, WholeNumbersBelowTenTo18) {
    std::vector<int64_t> values;
    // Powers run from 1 to 10^17, so values reach 18 digits. The next multiplication gives 10^18,
    // which still fits in int64_t and ends the loop.
    for (int64_t power = 1; power <= 100'000'000'000'000'000; power *= 10) {
        for (int64_t v : {power - 1, power, power + 1}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    values.push_back(999'999'999'999'999'999);
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int64_t> upTo18Digits(-999'999'999'999'999'999,
                                                        999'999'999'999'999'999);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(upTo18Digits(random));
    }
    for (int64_t value : values) {
        // Each value is checked with a single-byte pair and again with a multi-byte grouping
        // character.
        for (const NumberSeparators& separators : {kOdd, kNarrowNoBreakSpace}) {
            ASSERT_EQ(FloatToGroupedText(value, separators), GroupedByHand(value, separators));
        }
    }
}

// From 10^18 up the value is first rounded to 18 significant digits, ties to even.
TEST(FloatToGroupedTextTest, EighteenDigitsTiesToEven) {
    // 1000000000000000005 has 19 digits: its first 18 are 100000000000000000 followed by an exact
    // half, which ties to the even last digit 0 and prints as 1E18. With 015 the 18th digit is an
    // odd 1, so the tie rounds up to 2.
    EXPECT_EQ(FloatToGroupedText(int64_t{1'000'000'000'000'000'005}, kDefault), "1E18");
    EXPECT_EQ(FloatToGroupedText(int64_t{1'000'000'000'000'000'015}, kDefault),
              "1.00000000000000002E18");
    EXPECT_EQ(FloatToGroupedText(int64_t{1'000'000'000'000'000'016}, kDefault),
              "1.00000000000000002E18");
    // int64_t max, 9223372036854775807, has 19 digits; it rounds at its 18th digit to
    // 922337203685477581 because the dropped digit is 7.
    EXPECT_EQ(FloatToGroupedText(std::numeric_limits<int64_t>::max(), kDefault),
              "9.22337203685477581E18");
    EXPECT_EQ(FloatToGroupedText(std::numeric_limits<int64_t>::min(), kDefault),
              "-9.22337203685477581E18");
}

// The overloads without separators use the process-wide pair.
TEST(FloatTextTest, GlobalSeparatorsAreUsed) {
    // The process-wide pair is saved and restored so that later tests see the separators they
    // started with. EXPECT_EQ does not abort, so the restore runs even when a check fails.
    const NumberSeparators saved = CurrentNumberSeparators();
    SetNumberSeparators(kOdd);
    EXPECT_EQ(FloatToGroupedText(1234.5), "1~234?50");
    EXPECT_EQ(FloatToGroupedText(int64_t{-1234}), "-1~234?00");
    EXPECT_EQ(FloatToPlainText(1234.5), "1234?5");
    EXPECT_EQ(FloatToPlainText(int64_t{-470}), "-470");
    SetNumberSeparators(saved);
}

}  // namespace
}  // namespace kalvora
