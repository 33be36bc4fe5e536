#pragma once

#include "worksheet/Extended.h"

namespace kalvora {

// The largest k for which 10^k is exact in extended precision: 10^27 = 5^27 × 2^27 and
// 5^27 = 7450580596923828125 < 2^64.
inline constexpr int kMaxExactPowerOfTen = 27;

// 10^k for k >= 0. Exact for k <= 27. Beyond that, a fixed sequence of rounded products:
// 10^(k mod 27), then multiplied by 10^27 once for each whole 27 in k, each product rounded.
// Only magnitudes the worksheet never converts need those (beyond 10^18 or below 10^-9).
Extended PowerOfTen(int k);

}  // namespace kalvora
