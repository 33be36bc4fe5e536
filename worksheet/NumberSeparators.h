#pragma once

#include <functional>
#include <string>

namespace kalvora {

// The characters written into figures. Each is exactly one Unicode code point, held as UTF-8.
struct NumberSeparators {
    std::string GroupingChar = ",";
    std::string DecimalChar = ".";

    bool operator==(const NumberSeparators&) const = default;
};

// The process-wide pair used by the floating conversions. Loaded at first use, and again by
// ReloadNumberSeparators, from the reader of the user's regional settings; only the
// user-interface thread touches it.
const NumberSeparators& CurrentNumberSeparators();
void SetNumberSeparators(NumberSeparators separators);

// Where the user's separators come from. The program installs the reader of its regional
// settings at start; until then, and with an empty reader, the defaults "," and ".".
using SeparatorsReader = std::function<NumberSeparators()>;
// Returns the reader installed before.
SeparatorsReader SetSeparatorsReader(SeparatorsReader reader);

// Reads both characters again through the installed reader.
void ReloadNumberSeparators();

}  // namespace kalvora
