/*
 * Turns the two separator settings a locale gives into a pair the worksheet can use. A setting
 * that is not exactly one code point is replaced by its default, and when the pair ends up equal
 * one of them is moved so the two always differ.
 */
#include "regional/LocaleSeparators.h"
#include "regional/Utf8.h"

namespace kalvora::regional {

// An empty setting, one of several code points, or malformed UTF-8 all give way to the fallback.
std::string SeparatorOrDefault(std::string_view setting, std::string_view fallback) {
    return std::string(IsSingleCodePoint(setting) ? setting : fallback);
}

NumberSeparators SeparatorsFromSettings(std::string_view grouping, std::string_view decimal) {
    const NumberSeparators defaults;
    NumberSeparators separators{SeparatorOrDefault(grouping, defaults.GroupingChar),
                                SeparatorOrDefault(decimal, defaults.DecimalChar)};
    if (separators.GroupingChar != separators.DecimalChar) {
        return separators;
    }
    // `preferred` unless that is the character kept, then the other of "," and ".".
    const auto otherThan = [](const std::string& kept, const std::string& preferred) {
        return kept != preferred ? preferred : std::string(preferred == "," ? "." : ",");
    };
    // The decimal is moved only when it was replaced by its default. Otherwise the locale's own
    // decimal is kept and the grouping moves. For example, if the locale gives "," for both, the
    // decimal stays ","; the grouping takes the default grouping, or "." if that default is "," as
    // well.
    if (!IsSingleCodePoint(decimal)) {
        separators.DecimalChar = otherThan(separators.GroupingChar, defaults.DecimalChar);
    } else {
        separators.GroupingChar = otherThan(separators.DecimalChar, defaults.GroupingChar);
    }
    return separators;
}

}  // namespace kalvora::regional
