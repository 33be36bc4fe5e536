#include "ui/payroll/AmountText.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "worksheet/FloatText.h"

namespace kalvora::payroll {
namespace {

// Separators no code could take for defaults, one of them longer than a byte.
const NumberSeparators kOdd{.GroupingChar = "~", .DecimalChar = "\u00b7"};
const NumberSeparators kIndonesian{.GroupingChar = ".", .DecimalChar = ","};

TEST(AmountText, ShowsCentsAsTheWindowShowsFigures) {
    // Amounts whose double is exact, at each power of ten and on either side of it.
    for (const NumberSeparators& separators : {kOdd, kIndonesian, NumberSeparators{}}) {
        for (std::int64_t power = 1; power <= std::int64_t{1'000'000'000'000'000}; power *= 10) {
            for (const std::int64_t cents : {power - 1, power, power + 1, -power, power * 7 + 5}) {
                if (std::abs(cents) >= (std::int64_t{1} << 53)) {
                    continue;
                }
                SCOPED_TRACE(cents);
                EXPECT_EQ(GroupedCentsText(cents, separators),
                          FloatToGroupedText(static_cast<double>(cents) / 100, separators));
            }
        }
    }
}

TEST(AmountText, StaysExactWhereADoubleWouldNot) {
    struct Row {
        std::int64_t Cents;
        const char* Expected;
    };
    const Row rows[] = {
        {0, "0,00"},
        {5, "0,05"},
        {123456789012345678, "1.234.567.890.123.456,78"},
        {std::numeric_limits<std::int64_t>::max(), "92.233.720.368.547.758,07"},
        {std::numeric_limits<std::int64_t>::min(), "-92.233.720.368.547.758,08"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Cents);
        EXPECT_EQ(GroupedCentsText(row.Cents, kIndonesian), row.Expected);
    }
}

}  // namespace
}  // namespace kalvora::payroll
