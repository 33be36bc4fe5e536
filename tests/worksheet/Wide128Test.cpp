/*
 * Checks the 128-bit multiply and divide helpers. Where the compiler has unsigned __int128, the
 * portable routines are compared with it over edge values and a million random ones. On every
 * build, a few fixed products and quotients are checked for both the portable and the default
 * routines.
 */
#include "worksheet/Wide128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace kalvora {
namespace {

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Native;

// Uint128 holds High first and Low second, and the brace initializers in this file rely on that
// order.
Native ToNative(Uint128 value) {
    return (Native{value.High} << 64) | value.Low;
}

// The portable 32-bit-digit code that MSVC builds use, against the compiler's 128-bit type.
TEST(Wide128Test, PortableMatchesNative) {
    std::vector<uint64_t> edges = {0,
                                   1,
                                   2,
                                   3,
                                   0xFFFFFFFF,
                                   0x100000000,
                                   0x100000001,
                                   0x7FFFFFFFFFFFFFFF,
                                   0x8000000000000000,
                                   0x8000000000000001,
                                   0xFFFFFFFF00000000,
                                   0xFFFFFFFFFFFFFFFE,
                                   0xFFFFFFFFFFFFFFFF};
    std::mt19937_64 random(8);
    std::vector<uint64_t> values = edges;
    for (int i = 0; i < 1'000'000; ++i) {
        // Shifting by a random amount spreads the operands over all bit lengths; without the shift
        // nearly all of them would be 64 bits long.
        values.push_back(random() >> (random() % 64));  // every bit length
    }
    int failures = 0;
    // Each value is paired with the next one, and the loop stops after five failures to keep the
    // output short.
    for (size_t i = 0; i + 1 < values.size() && failures < 5; ++i) {
        const uint64_t a = values[i];
        const uint64_t b = values[i + 1];
        const Uint128 product = portable::MultiplyWide(a, b);
        if (ToNative(product) != Native{a} * b) {
            ADD_FAILURE() << std::hex << "0x" << a << " * 0x" << b;
            ++failures;
        }
        if (b == 0) {
            continue;
        }
        // A dividend whose high word is below the divisor.
        const Uint128 dividend{a % b, values[(i * 7919) % values.size()]};
        const WideQuotient division = portable::DivideWide(dividend, b);
        const Native wide = ToNative(dividend);
        if (division.Quotient != static_cast<uint64_t>(wide / b) ||
            division.Remainder != static_cast<uint64_t>(wide % b)) {
            ADD_FAILURE() << std::hex << "0x" << dividend.High << ":" << dividend.Low << " / 0x"
                          << b << " gave 0x" << division.Quotient << " rem 0x"
                          << division.Remainder;
            ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
}
#endif

TEST(Wide128Test, KnownValues) {
    const uint64_t max = ~uint64_t{0};
    // (2^64-1)^2 = 2^128 - 2^65 + 1, so the high word is max-1 and the low word is 1.
    EXPECT_EQ(portable::MultiplyWide(max, max), (Uint128{max - 1, 1}));
    EXPECT_EQ(MultiplyWide(max, max), (Uint128{max - 1, 1}));
    // The dividend is (max-1)*2^64 + max. Since max*max is (max-1)*2^64 + 1, the quotient is max
    // and the remainder max-1.
    EXPECT_EQ(portable::DivideWide({max - 1, max}, max), (WideQuotient{max, max - 1}));
    EXPECT_EQ(portable::DivideWide({0, 10}, 3), (WideQuotient{3, 1}));
    EXPECT_EQ(DivideWide({1, 0}, 2), (WideQuotient{uint64_t{1} << 63, 0}));
}

}  // namespace
}  // namespace kalvora
