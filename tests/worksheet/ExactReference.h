#pragma once

#include <cstdint>
#include <string>

#include "BigUnsigned.h"
#include "worksheet/DecimalDigits.h"
#include "worksheet/Extended.h"

// An exact reference for the software extended precision: every operation is carried out
// exactly on rational numbers and then rounded once by a rule stated in terms of the exact value.
// It shares no code with the library beyond the plain result types (Extended, DecimalDigits),
// knows nothing of its bit manipulations, and runs the same on every compiler and CPU.
namespace kalvora::reference {

// The exact number (−1)^Negative × Numerator ÷ Denominator × 2^Exponent. Every operand and every
// exact product or quotient of two is one. Denominator is never zero; a zero has a zero
// Numerator and keeps its sign.
struct Exact {
    bool Negative = false;
    BigUnsigned Numerator;
    BigUnsigned Denominator = 1;
    int Exponent = 0;
};

Exact ExactOf(const Extended& value);
Exact ExactOf(double value);  // requires a finite value
Exact ExactOf(int64_t value);
Exact ExactOf(const BigUnsigned& value);
Exact ExactFraction(const BigUnsigned& numerator, const BigUnsigned& denominator);

Exact operator*(const Exact& a, const Exact& b);
Exact operator/(const Exact& a, const Exact& b);  // requires a non-zero divisor

// Whether two exact numbers are the same real number (a zero equals a zero of either sign).
bool SameValue(const Exact& a, const Exact& b);

// ⌊log2 |x|⌋: the exponent b with 2^b <= |x| < 2^(b+1). Requires a non-zero x.
int FloorLog2(const Exact& x);

// |x| ÷ 2^quantumExponent, rounded to the nearest whole number, ties to the even one.
BigUnsigned RoundToMultiple(const Exact& x, int quantumExponent);

// x rounded once, to nearest, ties to even: to 64 significant bits with no exponent limit; to a
// double (53 significant bits, no unit below 2^-1074, infinity from 2^1024 on); to a whole number.
// Each keeps the sign, also of a zero result.
Extended RoundToExtended(const Exact& x);
double RoundToDouble(const Exact& x);
Exact RoundToWhole(const Exact& x);

// The library's operations as their contracts define them.
Extended FromDouble(double value);
Extended FromInt64(int64_t value);
Extended Multiply(const Extended& a, const Extended& b);
Extended Divide(const Extended& dividend, const Extended& divisor);
Extended RoundToInteger(const Extended& value);
double ToDouble(const Extended& value);
// 10^(k mod 27), then multiplied by 10^27 once for each whole 27 in k, each product rounded.
Extended PowerOfTen(int k);
// The extended value nearest to 0.025 = 1/40.
Extended ZakatRate();
// remainder × rate, rounded to extended, then to a double.
double YearlyZakat(int64_t yearlyRemainder);
// yearly ÷ 12, rounded to extended, then to a double.
double MonthlyZakat(double yearlyZakat);
// The decimal digits by their rules, with every product and quotient rounded from its exact value.
DecimalDigits GenerateDecimalDigits(double value, int significantDigits, int decimals);

// "-0x...p-N/0x..." for failure reports.
std::string Text(const Exact& x);

}  // namespace kalvora::reference
