/*
 * Each amount is computed in extended precision and then rounded to a double; the monthly amount
 * divides the yearly double by 12.
 */
#include "worksheet/ZakatAmounts.h"

namespace kalvora {

double YearlyZakat(int64_t yearlyRemainder) {
    return ExtendedToDouble(Multiply(ExtendedFromInt64(yearlyRemainder), kZakatRate));
}

double MonthlyZakat(double yearlyZakat) {
    return ExtendedToDouble(Divide(ExtendedFromDouble(yearlyZakat), ExtendedFromInt64(12)));
}

}  // namespace kalvora
