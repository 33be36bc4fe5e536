#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace kalvora::reference {

struct DivisionResult;

// An unsigned integer for the exact reference of the extended arithmetic. Written to be obviously
// right rather than fast: schoolbook multiplication and bit-by-bit long division.
// The value is the sum of limbs_[i] × 2^(32 i) for i below size_; the top used limb is never zero
// (zero has size_ 0) and the unused limbs are always zero, so equal values are equal objects.
// The limbs live inside the object, to spare the allocator: kMaxBits is far above the few hundred
// bits that the reference needs, and going beyond it is a fault that an assertion stops.
class BigUnsigned {
  public:
    static constexpr int kMaxBits = 1280;

    BigUnsigned() = default;
    BigUnsigned(uint64_t value);  // NOLINT: implicit, so that small constants read naturally

    static BigUnsigned PowerOfTwo(int exponent);  // requires exponent >= 0
    static BigUnsigned PowerOfTen(int exponent);  // requires exponent >= 0

    bool IsZero() const { return size_ == 0; }
    bool IsOdd() const { return (limbs_[0] & 1) != 0; }
    // The number of bits up to the highest one: 0 for zero, n for 2^(n-1) <= value < 2^n.
    int BitLength() const;
    bool Bit(int index) const;
    // Requires BitLength() <= 64.
    uint64_t ToUint64() const;

    std::string DecimalText() const;
    std::string HexText() const;  // upper-case digits, no prefix; "0" for zero

    friend bool operator==(const BigUnsigned&, const BigUnsigned&) = default;
    friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b);

    friend BigUnsigned operator+(const BigUnsigned& a, const BigUnsigned& b);
    friend BigUnsigned operator-(const BigUnsigned& a, const BigUnsigned& b);  // requires a >= b
    friend BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b);
    friend BigUnsigned operator<<(const BigUnsigned& a, int count);  // requires count >= 0

  private:
    static constexpr int kLimbBits = 32;
    static constexpr int kMaxLimbs = kMaxBits / kLimbBits;

    // Sets size_ to the used limbs of the first `limbs`, which must hold the whole value.
    void Trim(int limbs);
    void ShiftLeftOneAndSet(bool lowBit);
    void SubtractInPlace(const BigUnsigned& b);  // requires *this >= b

    friend DivisionResult Divide(const BigUnsigned& dividend, const BigUnsigned& divisor);

    std::array<uint32_t, kMaxLimbs> limbs_{};
    int size_ = 0;
};

// ⌊dividend ÷ divisor⌋ and dividend − quotient × divisor. Requires a non-zero divisor.
struct DivisionResult {
    BigUnsigned Quotient;
    BigUnsigned Remainder;
};
DivisionResult Divide(const BigUnsigned& dividend, const BigUnsigned& divisor);

}  // namespace kalvora::reference
