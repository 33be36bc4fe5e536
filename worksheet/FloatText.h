#pragma once

#include <cstdint>
#include <string>

#include "worksheet/DecimalDigits.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora {

// The floating number texts. Both take the value's exact binary value (a double or a 64-bit
// integer widens to extended precision exactly) and depend on no setting but the separators.
// The overloads without separators use CurrentNumberSeparators(). They never fail: NaN and the
// infinities (never produced by the worksheet) give "NAN", "INF" and "-INF".

// Up to 15 significant digits, no grouping, as many decimals as the digits need; a whole number
// of up to 15 digits reads exactly as IntegerToText writes it ("94000000", "-470"). Magnitudes
// beyond 15 integer digits or below 0.0001 use an exponent: "1E15", "1E-5",
// "1.23456789012346E17".
std::string FloatToPlainText(double value, const NumberSeparators& separators);
std::string FloatToPlainText(int64_t value, const NumberSeparators& separators);
std::string FloatToPlainText(double value);
std::string FloatToPlainText(int64_t value);

// Digit grouping and exactly two decimals ("1,234,567.00", "-0.13", "0.00"): the value rounded
// to 18 significant digits, then to two decimals with halves away from zero. A magnitude of
// 10^18 or more falls back to the plain text with 18 significant digits.
std::string FloatToGroupedText(double value, const NumberSeparators& separators);
std::string FloatToGroupedText(int64_t value, const NumberSeparators& separators);
std::string FloatToGroupedText(double value);
std::string FloatToGroupedText(int64_t value);

// The two layouts of given decimal digits. `significantDigits` is the precision the digits were
// generated with; it decides where the plain text switches to the exponent form.
std::string PlainTextOf(const DecimalDigits& digits, int significantDigits,
                        const NumberSeparators& separators);
std::string GroupedTextOf(const DecimalDigits& digits, const NumberSeparators& separators);

}  // namespace kalvora
