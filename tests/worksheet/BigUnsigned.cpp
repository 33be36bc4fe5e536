/*
 * Fixed-size unsigned arithmetic on 32-bit limbs stored lowest first, with every result passed
 * through Trim so that size_ ends at the highest non-zero limb. Addition, multiplication and
 * shifts fill a fresh zeroed object limb by limb with a 64-bit carry, then trim from the largest
 * size the result could need. Division works one bit at a time: it grows the remainder with
 * ShiftLeftOneAndSet and takes the divisor away with SubtractInPlace, and it relies on the
 * comparison seeing trimmed sizes. DecimalText divides by ten over and over, while HexText reads
 * bits directly.
 */
#include "BigUnsigned.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace kalvora::reference {

BigUnsigned::BigUnsigned(uint64_t value) {
    limbs_[0] = static_cast<uint32_t>(value);
    limbs_[1] = static_cast<uint32_t>(value >> kLimbBits);
    // Trim(2) drops zero high limbs: 5 leaves size_ 1, and 0 leaves size_ 0.
    Trim(2);
}

BigUnsigned BigUnsigned::PowerOfTwo(int exponent) {
    assert(exponent >= 0);
    return BigUnsigned(1) << exponent;
}

BigUnsigned BigUnsigned::PowerOfTen(int exponent) {
    assert(exponent >= 0);
    BigUnsigned power(1);
    for (int i = 0; i < exponent; ++i) {
        // Each step adds at most one limb; the product's assertion stops the result before it goes
        // past kMaxLimbs.
        power = power * BigUnsigned(10);
    }
    return power;
}

void BigUnsigned::Trim(int limbs) {
    assert(limbs <= kMaxLimbs);
    size_ = limbs;
    while (size_ > 0 && limbs_[size_ - 1] == 0) {
        --size_;
    }
}

int BigUnsigned::BitLength() const {
    if (size_ == 0) {
        return 0;
    }
    // With limbs {0, 5} and size_ 2, the result is 32 + bit_width(5) = 32 + 3 = 35.
    return (size_ - 1) * kLimbBits + std::bit_width(limbs_[size_ - 1]);
}

bool BigUnsigned::Bit(int index) const {
    assert(index >= 0);
    // An index at or past kMaxBits reads as 0 rather than reaching outside limbs_; unused limbs
    // are zero, so any bit above BitLength also reads 0.
    return index < kMaxBits && ((limbs_[index / kLimbBits] >> (index % kLimbBits)) & 1) != 0;
}

uint64_t BigUnsigned::ToUint64() const {
    assert(BitLength() <= 64);
    // Limbs 0 and 1 are read whatever size_ is; unused limbs are zero, so one-limb and zero values
    // come out right.
    return (uint64_t{limbs_[1]} << kLimbBits) | limbs_[0];
}

std::string BigUnsigned::DecimalText() const {
    if (IsZero()) {
        return "0";
    }
    std::string digits;
    BigUnsigned rest = *this;
    while (!rest.IsZero()) {
        const DivisionResult step = Divide(rest, BigUnsigned(10));
        // A remainder after dividing by ten is below 10, so it is one digit; digits come out least
        // significant first, hence the reverse below.
        digits.push_back(static_cast<char>('0' + step.Remainder.ToUint64()));
        rest = step.Quotient;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string BigUnsigned::HexText() const {
    if (IsZero()) {
        return "0";
    }
    std::string digits;
    // There are (BitLength + 3) / 4 hex digits: 0x1F has BitLength 5, giving 2 digits, with i
    // running from 1 down to 0.
    for (int i = (BitLength() + 3) / 4 - 1; i >= 0; --i) {
        const int nibble = (Bit(4 * i) ? 1 : 0) | (Bit(4 * i + 1) ? 2 : 0) |
                           (Bit(4 * i + 2) ? 4 : 0) | (Bit(4 * i + 3) ? 8 : 0);
        digits.push_back("0123456789ABCDEF"[nibble]);
    }
    return digits;
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.size_ != b.size_) {
        return a.size_ <=> b.size_;  // the top used limb is never zero
    }
    for (int i = a.size_ - 1; i >= 0; --i) {
        if (a.limbs_[i] != b.limbs_[i]) {
            return a.limbs_[i] <=> b.limbs_[i];
        }
    }
    return std::strong_ordering::equal;
}

BigUnsigned operator+(const BigUnsigned& a, const BigUnsigned& b) {
    BigUnsigned sum;
    const int size = std::max(a.size_, b.size_);
    // Keeping size below kMaxLimbs leaves limb index size free for the final carry.
    assert(size < BigUnsigned::kMaxLimbs);
    uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
        const uint64_t column = carry + a.limbs_[i] + b.limbs_[i];  // unused limbs are zero
        sum.limbs_[i] = static_cast<uint32_t>(column);
        carry = column >> BigUnsigned::kLimbBits;
    }
    // The final carry is 0 or 1; when it is 0, Trim removes it.
    sum.limbs_[size] = static_cast<uint32_t>(carry);
    sum.Trim(size + 1);
    return sum;
}

void BigUnsigned::SubtractInPlace(const BigUnsigned& b) {
    assert(*this >= b);
    int64_t borrow = 0;
    // Because *this >= b and both are trimmed, b has no more used limbs than *this, so looping to
    // size_ covers all of b.
    for (int i = 0; i < size_; ++i) {
        int64_t column = int64_t{limbs_[i]} - b.limbs_[i] - borrow;
        // A negative column borrows 2^32 from the next limb: 0 − 1 becomes 2^32 − 1, with borrow
        // 1.
        borrow = column < 0 ? 1 : 0;
        column += borrow << kLimbBits;
        limbs_[i] = static_cast<uint32_t>(column);
    }
    assert(borrow == 0);
    // High limbs can become zero here, as in 2^32 − 1, which leaves one limb, so the size is
    // trimmed again.
    Trim(size_);
}

BigUnsigned operator-(const BigUnsigned& a, const BigUnsigned& b) {
    BigUnsigned difference = a;
    difference.SubtractInPlace(b);
    return difference;
}

BigUnsigned operator*(const BigUnsigned& a, const BigUnsigned& b) {
    BigUnsigned product;
    if (a.IsZero() || b.IsZero()) {
        return product;
    }
    assert(a.size_ + b.size_ <= BigUnsigned::kMaxLimbs);
    for (int i = 0; i < a.size_; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < b.size_; ++j) {
            // At most (2^32 − 1)^2 + 2 (2^32 − 1) = 2^64 − 1: no overflow.
            const uint64_t column =
                uint64_t{a.limbs_[i]} * b.limbs_[j] + product.limbs_[i + j] + carry;
            product.limbs_[i + j] = static_cast<uint32_t>(column);
            carry = column >> BigUnsigned::kLimbBits;
        }
        // Assigned rather than added, because no earlier row wrote as far as limb i + b.size_.
        product.limbs_[i + b.size_] = static_cast<uint32_t>(carry);
    }
    // An m-limb value times an n-limb value fits in m + n limbs.
    product.Trim(a.size_ + b.size_);
    return product;
}

BigUnsigned operator<<(const BigUnsigned& a, int count) {
    assert(count >= 0);
    if (a.IsZero()) {
        return a;
    }
    const int limbShift = count / BigUnsigned::kLimbBits;
    // For count 40, limbShift is 1 and bitShift is 8: each limb moves up one place and its top 8
    // bits spill into the limb above.
    const int bitShift = count % BigUnsigned::kLimbBits;
    const int size = a.size_ + limbShift + 1;
    assert(size <= BigUnsigned::kMaxLimbs + 1);
    BigUnsigned shifted;
    for (int i = 0; i < a.size_; ++i) {
        const uint64_t wide = uint64_t{a.limbs_[i]} << bitShift;
        // Uses |= because the spill from limb i − 1 may already sit in this limb.
        shifted.limbs_[i + limbShift] |= static_cast<uint32_t>(wide);
        const uint32_t high = static_cast<uint32_t>(wide >> BigUnsigned::kLimbBits);
        if (high != 0) {
            assert(i + limbShift + 1 < BigUnsigned::kMaxLimbs);
            shifted.limbs_[i + limbShift + 1] |= high;
        }
    }
    // The spare top limb counted in size can lie past limbs_ when nothing spills into it, so the
    // trim is capped at kMaxLimbs.
    shifted.Trim(std::min(size, BigUnsigned::kMaxLimbs));
    return shifted;
}

void BigUnsigned::ShiftLeftOneAndSet(bool lowBit) {
    uint32_t carry = lowBit ? 1 : 0;
    for (int i = 0; i < size_; ++i) {
        // The top bit of each limb moves into the bottom of the next limb.
        const uint32_t out = limbs_[i] >> (kLimbBits - 1);
        limbs_[i] = (limbs_[i] << 1) | carry;
        carry = out;
    }
    if (carry != 0) {
        assert(size_ < kMaxLimbs);
        // A carry out of the top limb grows size_ by one, and the value stays trimmed because the
        // carry is 1.
        limbs_[size_++] = carry;
    }
}

// Long division one bit at a time, as on paper in base 2: bring down the next bit of the
// dividend; whenever the remainder reaches the divisor, subtract it and write a 1.
DivisionResult Divide(const BigUnsigned& dividend, const BigUnsigned& divisor) {
    assert(!divisor.IsZero());
    DivisionResult result;
    const int bits = dividend.BitLength();
    // The remainder stays below the divisor after each bit, so 2r + bit < 2 × divisor and one
    // subtraction per bit is enough.
    for (int i = bits - 1; i >= 0; --i) {
        result.Remainder.ShiftLeftOneAndSet(dividend.Bit(i));
        if (result.Remainder >= divisor) {
            result.Remainder.SubtractInPlace(divisor);
            // Quotient bits go straight into limbs_ while size_ stays 0 until the Trim below.
            result.Quotient.limbs_[i / BigUnsigned::kLimbBits] |= uint32_t{1}
                                                                  << (i % BigUnsigned::kLimbBits);
        }
    }
    // The quotient has no more bits than the dividend, so rounding bits up to whole limbs holds
    // it; for example, 35 bits need 2 limbs.
    result.Quotient.Trim((bits + BigUnsigned::kLimbBits - 1) / BigUnsigned::kLimbBits);
    return result;
}

}  // namespace kalvora::reference
