#pragma once

#include <string>
#include <string_view>

namespace kalvora {

// The characters written into figures. Each is exactly one Unicode code point, held as UTF-8.
struct NumberSeparators {
    std::string GroupingChar = ",";
    std::string DecimalChar = ".";

    bool operator==(const NumberSeparators&) const = default;
};

// The process-wide pair used by the floating conversions. Loaded once at start (first use) from
// the user's regional settings; only the user-interface thread touches it.
const NumberSeparators& CurrentNumberSeparators();
void SetNumberSeparators(NumberSeparators separators);

// Reads both characters again from the user's regional settings.
void ReloadNumberSeparators();

// The user's separators as the platform reports them; a setting that cannot be read, is empty or
// is longer than one character gives the default for that character.
NumberSeparators ReadRegionalSeparators();

// `setting` (UTF-8) when it is exactly one character (one code point), else `fallback`.
std::string SeparatorOrDefault(std::string_view setting, std::string_view fallback);

}  // namespace kalvora
