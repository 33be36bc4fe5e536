// The user's separators on Windows: the user's default locale settings, read as UTF-16 and
// converted to UTF-8.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <string>

#include "worksheet/NumberSeparators.h"

namespace kalvora {

namespace {

// The locale item as UTF-8; empty when it cannot be read. A separator is at most a few UTF-16
// units long; anything that does not fit the buffer is refused by the call and so left empty.
std::string ReadLocaleItem(LCTYPE item) {
    wchar_t buffer[8];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buffer, 8);
    if (length <= 1) {  // failed, or only the terminating null
        return {};
    }
    const int units = length - 1;
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, buffer, units, nullptr, 0,
                                          nullptr, nullptr);
    if (bytes <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, buffer, units, text.data(), bytes, nullptr,
                        nullptr);
    return text;
}

}  // namespace

NumberSeparators ReadRegionalSeparators() {
    const NumberSeparators defaults;
    return {SeparatorOrDefault(ReadLocaleItem(LOCALE_STHOUSAND), defaults.GroupingChar),
            SeparatorOrDefault(ReadLocaleItem(LOCALE_SDECIMAL), defaults.DecimalChar)};
}

}  // namespace kalvora
