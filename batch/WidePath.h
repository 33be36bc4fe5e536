#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace kalvora::batch {

// A UTF-8 file name as Windows' wide-character functions take it.
std::wstring WidePath(std::string_view utf8);

}  // namespace kalvora::batch

#endif
