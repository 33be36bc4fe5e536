// The separators of a locale on Windows: a named one, or the user's default, read as UTF-16 and
// converted to UTF-8.

#include "base/WindowsApi.h"

#include <string>
#include <string_view>

#include "regional/LocaleSeparators.h"

namespace kalvora::regional {

namespace {

// `text` (UTF-8) as UTF-16; empty when it is not valid UTF-8.
std::wstring ToWide(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int units =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (units <= 0) {
        return {};
    }
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), units);
    return wide;
}

// The locale item as UTF-8; empty when it cannot be read. A separator is at most a few UTF-16
// units long; anything that does not fit the buffer is refused by the call and so left empty.
std::string ReadLocaleItem(const wchar_t* locale, LCTYPE item) {
    wchar_t buffer[8];
    const int length = GetLocaleInfoEx(locale, item, buffer, 8);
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

std::string OverridingLocaleName() {
    return {};
}

NumberSeparators ReadLocaleSeparators(std::string_view localeName) {
    const std::wstring name = ToWide(localeName);
    if (!localeName.empty() && name.empty()) {
        return {};
    }
    const wchar_t* locale = localeName.empty() ? LOCALE_NAME_USER_DEFAULT : name.c_str();
    return SeparatorsFromSettings(ReadLocaleItem(locale, LOCALE_STHOUSAND),
                                  ReadLocaleItem(locale, LOCALE_SDECIMAL));
}

}  // namespace kalvora::regional
