#pragma once

#include <string_view>

namespace kalvora::toolkit {

// A font as a window or control asks for it: a list of faces tried in order (comma separated;
// the first one installed wins) at a pixel height, so that layouts hold at any logical DPI.
struct FontChoice {
    std::string_view Families;
    int PixelHeight = 11;
    bool Bold = false;
    bool Underline = false;
};

}  // namespace kalvora::toolkit
