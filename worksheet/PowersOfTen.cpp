/*
 * Builds the exact powers 10^0 to 10^27 as extended values at compile time, and forms larger
 * powers by repeated rounded multiplication by 10^27.
 */
#include "worksheet/PowersOfTen.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

namespace kalvora {

namespace {

// 10^k = 5^k × 2^k, with 5^k shifted up so that its top bit is set.
constexpr std::array<Extended, kMaxExactPowerOfTen + 1> MakeExactPowers() {
    std::array<Extended, kMaxExactPowerOfTen + 1> powers{};
    uint64_t fivePower = 1;
    for (int k = 0; k <= kMaxExactPowerOfTen; ++k) {
        const int leadingZeros = std::countl_zero(fivePower);
        powers[k] = {false, k + 63 - leadingZeros, fivePower << leadingZeros};
        fivePower *= 5;
    }
    return powers;
}

constexpr std::array<Extended, kMaxExactPowerOfTen + 1> kExactPowers = MakeExactPowers();

static_assert(kExactPowers[1].Significand == uint64_t{0xA} << 60 && kExactPowers[1].Exponent == 3);

}  // namespace

Extended PowerOfTen(int k) {
    assert(k >= 0);
    // For k = 60 this starts from 10^(60 mod 27) = 10^6 and multiplies by 10^27 twice, rounding
    // each product. For k = 27 the start is 10^0, so the result stays exact.
    Extended power = kExactPowers[k % kMaxExactPowerOfTen];
    for (int i = 0; i < k / kMaxExactPowerOfTen; ++i) {
        power = Multiply(power, kExactPowers[kMaxExactPowerOfTen]);
    }
    return power;
}

}  // namespace kalvora
