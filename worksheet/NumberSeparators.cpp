#include "worksheet/NumberSeparators.h"

#include <optional>
#include <utility>

#include "worksheet/Utf8.h"

namespace kalvora {

namespace {

// Empty until first loaded (by a reload at start-up, or by the first use); replaced only on the
// user-interface thread.
std::optional<NumberSeparators>& Storage() {
    static std::optional<NumberSeparators> separators;
    return separators;
}

}  // namespace

const NumberSeparators& CurrentNumberSeparators() {
    std::optional<NumberSeparators>& separators = Storage();
    if (!separators) {
        separators = ReadRegionalSeparators();
    }
    return *separators;
}

void SetNumberSeparators(NumberSeparators separators) {
    Storage() = std::move(separators);
}

void ReloadNumberSeparators(std::string_view localeName) {
    Storage() = ReadRegionalSeparators(localeName);
}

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
    if (!IsSingleCodePoint(decimal)) {
        separators.DecimalChar = otherThan(separators.GroupingChar, defaults.DecimalChar);
    } else {
        separators.GroupingChar = otherThan(separators.DecimalChar, defaults.GroupingChar);
    }
    return separators;
}

}  // namespace kalvora
