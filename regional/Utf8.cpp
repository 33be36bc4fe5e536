#include "regional/Utf8.h"

#include <cstdint>

namespace kalvora::regional {

bool IsSingleCodePoint(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);

    // Step 1: the lead byte gives the length and the bits it carries.
    size_t length = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80) {
        return text.size() == 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return false;  // a continuation byte or 0xF8..0xFF
    }
    if (text.size() != length) {
        return false;
    }

    // Step 2: continuation bytes.
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return false;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }

    // Step 3: the shortest form only, and a Unicode scalar value.
    constexpr uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallestOfLength[length]) {
        return false;
    }
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
        return false;
    }
    return codePoint <= 0x10FFFF;
}

}  // namespace kalvora::regional
