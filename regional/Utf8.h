#pragma once

#include <string_view>

namespace kalvora::regional {

// Whether `text` is well-formed UTF-8 encoding exactly one code point (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsSingleCodePoint(std::string_view text);

}  // namespace kalvora::regional
