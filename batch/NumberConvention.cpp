/*
 * Picks a file's number separators. A named decimal mark comes first, then the user's separators
 * for a tab file when a callback is given, and otherwise the pair that matches the delimiter.
 */
#include "batch/NumberConvention.h"

namespace kalvora::batch {

namespace {

NumberSeparators ConventionOf(DecimalMark mark) {
    return mark == DecimalMark::Comma ? NumberSeparators{.GroupingChar = ".", .DecimalChar = ","}
                                      : NumberSeparators{.GroupingChar = ",", .DecimalChar = "."};
}

}  // namespace

NumberSeparators FileConvention(char delimiter, std::optional<DecimalMark> named,
                                const std::function<NumberSeparators()>& userSeparators) {
    if (named) {
        return ConventionOf(*named);
    }
    // A tab file without a callback falls through to the last line and gets the decimal-point
    // pair, since a tab is not ';'.
    if (delimiter == '\t' && userSeparators) {
        return userSeparators();
    }
    return ConventionOf(delimiter == ';' ? DecimalMark::Comma : DecimalMark::Point);
}

}  // namespace kalvora::batch
