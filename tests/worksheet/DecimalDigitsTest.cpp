/*
 * Checks GenerateDecimalDigits against a table in which each row gives a value, its limits on
 * significant digits and decimals, and the expected sign, decimal exponent and digit string. The
 * rows cover zero of either sign, rounding when cutting to a number of decimals, values that round
 * to zero and lose their sign, carries that raise the exponent, ties at eighteen digits, and
 * values whose first decimal exponent estimate is off by one. Each row runs under SCOPED_TRACE, so
 * a failure names its row.
 */
#include "worksheet/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/support/Printers.h"
#include "worksheet/Extended.h"

namespace kalvora {

namespace {

struct DigitsRow {
    const char* Name;
    Extended Value;
    int SignificantDigits;
    int Decimals;
    // Expected is the sign, the decimal exponent and the digits with trailing zeros removed, in
    // that order.
    DecimalDigits Expected;
};

// A decimals count this large leaves SignificantDigits as the only limit on the cut.
constexpr int kNoLimit = 9999;

TEST(GenerateDecimalDigitsTest, Examples) {
    const auto d = ExtendedFromDouble;
    const auto i = ExtendedFromInt64;
    // Expected reads as 0.Digits × 10^Exponent: 1234567 has exponent 7, 1000 becomes digits "1"
    // with exponent 4, and an empty digit string means zero.
    const DigitsRow rows[] = {
        {"zero", d(0.0), 18, 2, {false, 0, ""}},
        {"negative zero", d(-0.0), 18, 2, {false, 0, ""}},
        {"whole number", i(1234567), 18, 2, {false, 7, "1234567"}},
        {"negative whole number", i(-470), 15, kNoLimit, {true, 3, "47"}},
        {"power of ten: estimate one too small", i(1000), 18, 2, {false, 4, "1"}},
        {"0.125", d(0.125), 15, kNoLimit, {false, 0, "125"}},
        {"0.125 cut to two decimals rounds half up", d(0.125), 18, 2, {false, 0, "13"}},
        {"2.675 is held below it", d(2.675), 18, 2, {false, 1, "267"}},
        {"0.0001 lies beyond the decimals: zero, exponent 0", d(0.0001), 18, 2, {false, 0, ""}},
        {"-0.004 rounds to zero, exponent unchanged, no sign", d(-0.004), 18, 2, {false, -2, ""}},
        {"0.005 rounds up into the first decimal place", d(0.005), 18, 2, {false, -1, "1"}},
        {"-0.005", d(-0.005), 18, 2, {true, -1, "1"}},
        {"999.995: the carry runs through every digit", d(999.995), 18, 2, {false, 4, "1"}},
        {"15 significant digits",
         i(123456789012345678),
         15,
         kNoLimit,
         {false, 18, "123456789012346"}},
        {"18 digits, ties to even, down",
         i(1'000'000'000'000'000'005),
         18,
         kNoLimit,
         {false, 19, "1"}},
        {"18 digits, ties to even, up",
         i(1'000'000'000'000'000'015),
         18,
         kNoLimit,
         {false, 19, "100000000000000002"}},
        {"largest 18-digit whole number",
         i(999'999'999'999'999'999),
         18,
         2,
         {false, 18, "999999999999999999"}},
        {"2^-877: decimal exponent estimate one too large",
         d(std::ldexp(1.0, -877)),
         15,
         kNoLimit,
         {false, -264, "99241610332961"}},
        {"2^-681: decimal exponent estimate one too large",
         d(std::ldexp(1.0, -681)),
         15,
         kNoLimit,
         {false, -205, "996719495109757"}},
        {"just below 2^-876",
         d(std::nextafter(std::ldexp(1.0, -876), 0.0)),
         15,
         kNoLimit,
         {false, -263, "198483220665922"}},
    };
    for (const DigitsRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(GenerateDecimalDigits(row.Value, row.SignificantDigits, row.Decimals),
                  row.Expected);
    }
}

}  // namespace
}  // namespace kalvora
