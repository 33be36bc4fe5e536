/*
 * Formats a signed cent count with digit grouping and exactly two decimals, using integer
 * arithmetic only.
 */
#include "ui/payroll/AmountText.h"

namespace kalvora::payroll {

std::string GroupedCentsText(std::int64_t cents, const NumberSeparators& separators) {
    // The magnitude as unsigned, where the most negative value has its room.
    const bool negative = cents < 0;
    // Negating INT64_MIN as a signed value would overflow, but complementing the unsigned bits and
    // adding one gives 9223372036854775808.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(cents) + 1 : static_cast<std::uint64_t>(cents);
    const std::string digits = std::to_string(magnitude / 100);
    const std::uint64_t fraction = magnitude % 100;

    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit whose count of remaining digits is a multiple of
        // three: in "1234567" six remain at i=1 and three at i=4, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += separators.GroupingChar;
        }
        text += digits[i];
    }
    text += separators.DecimalChar;
    // fraction is 0..99, so there are always two digits: -13 cents has digits "0" and gives -0.13.
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

}  // namespace kalvora::payroll
