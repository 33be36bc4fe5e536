/*
 * Each record is printed with its field names, and string fields are quoted, so a failed
 * GoogleTest comparison shows which separator or digit field differs.
 */
#include "tests/support/Printers.h"

namespace kalvora {

std::ostream& operator<<(std::ostream& out, const NumberSeparators& separators) {
    return out << "{GroupingChar \"" << separators.GroupingChar << "\", DecimalChar \""
               << separators.DecimalChar << "\"}";
}

std::ostream& operator<<(std::ostream& out, const DecimalDigits& digits) {
    return out << "{IsNegative " << digits.IsNegative << ", DecimalExponent "
               << digits.DecimalExponent << ", DigitString \"" << digits.DigitString << "\"}";
}

}  // namespace kalvora
