#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "worksheet/NumberSeparators.h"

namespace kalvora::batch {

// A figure as a spreadsheet writes it under the file's convention, reduced to its sign and its
// digits ("Rp15.000.000,00" to "15000000", "-Rp. 5.000" to "-5000", "Rp 007" to "007"); nothing
// for a cell of any other form. The form, exactly:
// 1. spaces (U+0020 or U+00A0) before and after;
// 2. an optional "-";
// 3. an optional "Rp" in any case, with an optional "." and an optional single space (U+0020 or
//    U+00A0) after it;
// 4. digits, either ungrouped or grouped in threes by the convention's thousands character after
//    a first group of one to three;
// 5. an optional decimal character followed by one or more zeros.
std::optional<std::string> SpreadsheetDigits(std::string_view cell,
                                             const NumberSeparators& convention);

// The text that the worksheet is given for a cell of an input column: the cell itself when the
// window's integer rules take it, or when it has no spreadsheet form whose digits they take (the
// worksheet then refuses the cell with the message that quotes it as it is); else its digits,
// kept in `digits` (whose text it may change in any case).
std::string_view WorksheetText(std::string_view cell, const NumberSeparators& convention,
                               std::string& digits);

}  // namespace kalvora::batch
