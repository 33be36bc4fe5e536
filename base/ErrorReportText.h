#pragma once

#include <string>
#include <string_view>

namespace kalvora {

// The text the error report shows: the message, with a full stop added when its last character
// comes after "." in the character set (so a letter or digit gains one; ".", ")", "'", "!" and
// a space do not).
inline std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

}  // namespace kalvora
