#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvora {

// The integer reading. The whole text must be: any number of leading spaces (the space
// character only), then either an optional '+' or '-' directly followed by decimal digits, or,
// without a sign, one of the prefixes "$", "x", "X", "0x", "0X" followed by hexadecimal digits.
// Leading zeros never mean octal. Nothing may follow the last digit.
//
// TextToInteger takes decimal values from -2147483648 to 2147483647 and at most 8 significant
// hexadecimal digits, those from 80000000 up being two's complement negatives ("$FFFFFFFF" is
// -1). Any other text throws EConvertError "'<text>' is not a valid integer value", the text
// exactly as given (bytes, leading spaces, embedded NULs and all).
int32_t TextToInteger(std::string_view text);

// The same reading for a caller that only asks whether a text is an integer: nothing where
// TextToInteger throws.
std::optional<int32_t> TryTextToInteger(std::string_view text);

// The same rules over the 64-bit range: up to 16 significant hexadecimal digits, those from
// 8000000000000000 up negative; the same error.
int64_t TextToInt64(std::string_view text);

// Decimal digits with '-' in front of a negative value; no grouping, no leading zeros.
// TextToInteger reads every result back to the same value.
std::string IntegerToText(int32_t value);

}  // namespace kalvora
