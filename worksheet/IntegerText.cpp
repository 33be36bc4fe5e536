#include "worksheet/IntegerText.h"

#include <limits>
#include <string>
#include <type_traits>

#include "worksheet/Exception.h"

namespace kalvora {

namespace {

[[noreturn]] void ThrowNotAnInteger(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(std::move(message));
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads `text` as a Signed value; returns false for any text the rules refuse.
template <typename Signed>
bool ReadInteger(std::string_view text, Signed& result) {
    using Unsigned = std::make_unsigned_t<Signed>;
    constexpr Unsigned kMaxPositive = std::numeric_limits<Signed>::max();
    constexpr int kMaxHexDigits = std::numeric_limits<Unsigned>::digits / 4;

    const char* p = text.data();
    const char* const end = p + text.size();

    // Step 1: leading spaces, and nothing but the space character.
    while (p != end && *p == ' ') {
        ++p;
    }
    if (p == end) {
        return false;
    }

    // Step 2a: hexadecimal, only without a sign: "$", "x", "X", "0x" or "0X", then digits.
    const bool hexPrefix = *p == '$' || *p == 'x' || *p == 'X';
    const bool hexZeroPrefix = *p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X');
    if (hexPrefix || hexZeroPrefix) {
        p += hexZeroPrefix ? 2 : 1;
        if (p == end) {
            return false;
        }
        Unsigned value = 0;
        int significantDigits = 0;
        for (; p != end; ++p) {
            const int digit = HexDigitValue(*p);
            if (digit < 0) {
                return false;
            }
            if (value == 0 && digit == 0) {
                continue;  // leading zeros, any number of them
            }
            if (++significantDigits > kMaxHexDigits) {
                return false;
            }
            value = static_cast<Unsigned>((value << 4) | static_cast<Unsigned>(digit));
        }
        result = static_cast<Signed>(value);  // two's complement for the top half
        return true;
    }

    // Step 2b: decimal with an optional sign directly in front of the digits.
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    if (p == end) {
        return false;
    }
    // Narrow values accumulate in 64 bits, where value × 10 + 9 cannot wrap while value stays
    // within the limit; 64-bit values check before each step instead.
    using Accumulator =
        std::conditional_t<(sizeof(Unsigned) < sizeof(uint64_t)), uint64_t, Unsigned>;
    const Accumulator limit = negative ? Accumulator{kMaxPositive} + 1 : Accumulator{kMaxPositive};
    Accumulator value = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) {
            return false;  // Step 3: anything after the digits, or no digits at all
        }
        if constexpr (sizeof(Unsigned) < sizeof(uint64_t)) {
            value = value * 10 + digit;
            if (value > limit) {
                return false;
            }
        } else {
            if (value > (limit - digit) / 10) {
                return false;
            }
            value = value * 10 + digit;
        }
    }
    // The loop saw at least one character, and every one of them was a digit.
    const Unsigned magnitude = static_cast<Unsigned>(value);
    result =
        negative ? static_cast<Signed>(Unsigned{0} - magnitude) : static_cast<Signed>(magnitude);
    return true;
}

}  // namespace

int32_t TextToInteger(std::string_view text) {
    int32_t value = 0;
    if (!ReadInteger(text, value)) {
        ThrowNotAnInteger(text);
    }
    return value;
}

std::optional<int32_t> TryTextToInteger(std::string_view text) {
    int32_t value = 0;
    if (!ReadInteger(text, value)) {
        return std::nullopt;
    }
    return value;
}

int64_t TextToInt64(std::string_view text) {
    int64_t value = 0;
    if (!ReadInteger(text, value)) {
        ThrowNotAnInteger(text);
    }
    return value;
}

std::string IntegerToText(int32_t value) {
    // Digits from the right into a buffer wide enough for "-2147483648".
    char buffer[11];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *--p = '-';
    }
    return std::string(p, end);
}

}  // namespace kalvora
