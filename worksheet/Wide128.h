#pragma once

#include <cstdint>

namespace kalvora {

// An unsigned 128-bit value as two 64-bit halves: High × 2^64 + Low.
struct Uint128 {
    uint64_t High = 0;
    uint64_t Low = 0;

    bool operator==(const Uint128&) const = default;
};

// The full 128-bit product a × b.
Uint128 MultiplyWide(uint64_t a, uint64_t b);

// Quotient and remainder of (High × 2^64 + Low) ÷ divisor.
// Requires divisor != 0 and dividend.High < divisor, so that the quotient fits in 64 bits.
struct WideQuotient {
    uint64_t Quotient = 0;
    uint64_t Remainder = 0;

    bool operator==(const WideQuotient&) const = default;
};
WideQuotient DivideWide(Uint128 dividend, uint64_t divisor);

// The same operations in plain 64-bit arithmetic. MultiplyWide and DivideWide use these where the
// compiler has no 128-bit integer type (MSVC); they are exposed so that tests can compare them
// with the native type where it exists.
namespace portable {
Uint128 MultiplyWide(uint64_t a, uint64_t b);
WideQuotient DivideWide(Uint128 dividend, uint64_t divisor);
}  // namespace portable

}  // namespace kalvora
