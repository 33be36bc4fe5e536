// Every input is read by TextToInteger and TextToInt64; each outcome, value or exact message,
// must match a deliberately plain re-statement of the rules below.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "worksheet/Exception.h"
#include "worksheet/IntegerText.h"

namespace {

// Empty text passes, so each caller checks for empty digits first.
bool AllOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// All zeros give an empty view, whose DigitsValue is 0; "007" gives "7".
std::string_view WithoutLeadingZeros(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// The value of at most 19 decimal or 16 hexadecimal digits.
uint64_t DigitsValue(std::string_view digits, unsigned base) {
    uint64_t value = 0;
    for (char c : digits) {
        // Callers have already checked the digits; c | 0x20 lowercases an ASCII letter, so 'F' and
        // 'f' both give 15.
        const unsigned digit = c <= '9' ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
        value = value * base + digit;
    }
    return value;
}

// The reading of `text` as a `bits`-wide integer by the rules, or nothing if they refuse it.
std::optional<int64_t> Oracle(std::string_view text, int bits) {
    // Only leading spaces are skipped; a trailing space fails the digit check later.
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = text.substr(start);

    // A hex prefix is tried before any sign, so "-0x1" falls through to the decimal reading and
    // fails there.
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.substr(0, prefix.size()) != prefix) {
            continue;
        }
        const std::string_view digits = rest.substr(prefix.size());
        if (digits.empty() || !AllOf(digits, "0123456789abcdefABCDEF")) {
            return std::nullopt;
        }
        const std::string_view significant = WithoutLeadingZeros(digits);
        // bits / 4 digits fill the width: 8 at 32 bits, 16 at 64; leading zeros don't count, so
        // "0x000000001" passes.
        if (significant.size() > static_cast<size_t>(bits / 4)) {
            return std::nullopt;
        }
        const uint64_t value = DigitsValue(significant, 16);
        // Two's complement in `bits` bits.
        return bits == 32 ? int64_t{static_cast<int32_t>(static_cast<uint32_t>(value))}
                          : static_cast<int64_t>(value);
    }

    // "-" or "+" alone leaves no digits and is refused.
    const bool negative = rest[0] == '-';
    const std::string_view digits = (rest[0] == '-' || rest[0] == '+') ? rest.substr(1) : rest;
    if (digits.empty() || !AllOf(digits, "0123456789")) {
        return std::nullopt;
    }
    const std::string_view significant = WithoutLeadingZeros(digits);
    // Up to 19 significant digits keep DigitsValue below 2^64; the width is checked against the
    // limit next.
    if (significant.size() > 19) {
        return std::nullopt;
    }
    const uint64_t magnitude = DigitsValue(significant, 10);  // below 10^19 < 2^64
    // A negative may reach one further: at 32 bits 2147483648 is refused, -2147483648 passes.
    const uint64_t limit = (uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
    if (magnitude > limit) {
        return std::nullopt;
    }
    // 0 - magnitude wraps in uint64_t, so magnitude 2^63 converts to INT64_MIN without signed
    // overflow.
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

template <typename Read>
void Check(std::string_view text, int bits, Read read) {
    const std::optional<int64_t> expected = Oracle(text, bits);
    std::optional<int64_t> actual;
    std::string message;
    try {
        actual = read(text);
    } catch (const kalvora::EConvertError& e) {
        message = e.Message();
    }
    // Value and refusal are compared together: nullopt equals only nullopt.
    if (actual != expected) {
        std::fprintf(stderr, "%d-bit reading: expected %s %lld, got %s %lld\n", bits,
                     expected ? "value" : "error", static_cast<long long>(expected.value_or(0)),
                     actual ? "value" : "error", static_cast<long long>(actual.value_or(0)));
        std::abort();
    }
    // A refusal must quote the whole input, spaces included; only the length is printed, since the
    // bytes may be anything.
    if (!actual && message != "'" + std::string(text) + "' is not a valid integer value") {
        std::fprintf(stderr, "%d-bit reading: wrong message (%zu bytes)\n", bits, message.size());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The 32-bit result is widened to int64_t so one oracle serves both widths.
    Check(text, 32, [](std::string_view t) -> int64_t { return kalvora::TextToInteger(t); });
    Check(text, 64, [](std::string_view t) -> int64_t { return kalvora::TextToInt64(t); });
    return 0;
}
