#pragma once

#include <cstddef>
#include <string_view>

namespace kalvora::batch {

// Where `text` stops being well-formed UTF-8 (an overlong form, a surrogate, a code point above
// U+10FFFF, a stray or missing continuation byte, a sequence cut off at the end), or npos when
// all of it is well-formed.
std::size_t InvalidUtf8Offset(std::string_view text);

// Whether every byte of `text` is ASCII (below 0x80).
bool IsAscii(std::string_view text);

}  // namespace kalvora::batch
