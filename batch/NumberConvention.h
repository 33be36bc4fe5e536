#pragma once

#include <functional>
#include <optional>

#include "worksheet/NumberSeparators.h"

namespace kalvora::batch {

// The decimal character named for a file (--decimal), with the thousands character that goes
// with it: "," with ".", "." with ",".
enum class DecimalMark { Comma, Point };

// How a payroll's figures are read and written: the file's own convention, decided in this
// order:
// 1. the decimal character named for the file;
// 2. otherwise the delimiter: ";" is the CSV of decimal-comma settings (thousands ".", decimals
//    ","), "," that of decimal-point settings (thousands ",", decimals ".");
// 3. a tab-separated file is written by the user's own spreadsheet: the user's separators, as
//    the window reads them (`userSeparators`, asked only then).
NumberSeparators FileConvention(char delimiter, std::optional<DecimalMark> named,
                                const std::function<NumberSeparators()>& userSeparators);

}  // namespace kalvora::batch
