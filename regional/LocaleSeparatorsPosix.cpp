// The separators of a locale on Linux and macOS: a named one, or the one that the environment
// selects for LC_NUMERIC (LC_ALL, then LC_NUMERIC, then LANG), read through a locale object of its
// own so that the process's global locale is never changed.

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "regional/LocaleSeparators.h"

namespace kalvora::regional {

namespace {

// Owns a locale_t.
class LocaleHandle {
  public:
    LocaleHandle(int categoryMask, const char* name) : locale_(newlocale(categoryMask, name, 0)) {}
    ~LocaleHandle() {
        if (locale_ != 0) {
            freelocale(locale_);
        }
    }
    LocaleHandle(const LocaleHandle&) = delete;
    LocaleHandle& operator=(const LocaleHandle&) = delete;

    locale_t get() const { return locale_; }

  private:
    locale_t locale_;
};

// The locale name the environment selects for LC_NUMERIC, by the same rule newlocale(..., "")
// follows.
const char* NumericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

// The character set of the strings of the locale `name`. The codeset is an LC_CTYPE item, so it
// is read from the same locale name loaded for LC_CTYPE. Empty when it cannot be told.
std::string Codeset(const char* name) {
    const LocaleHandle ctype(LC_CTYPE_MASK, name);
    if (ctype.get() == 0) {
        return {};
    }
    const char* codeset = nl_langinfo_l(CODESET, ctype.get());
    return codeset != nullptr ? codeset : "";
}

bool IsUtf8Name(std::string_view codeset) {
    return codeset == "UTF-8" || codeset == "utf-8" || codeset == "UTF8" || codeset == "utf8";
}

// `text` converted from `codeset` to UTF-8; empty when the conversion fails.
std::string ToUtf8(std::string_view text, const std::string& codeset) {
    if (codeset.empty() || IsUtf8Name(codeset)) {
        return std::string(text);
    }
    iconv_t converter = iconv_open("UTF-8", codeset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    std::string input(text);
    char output[64];
    char* in = input.data();
    size_t inLeft = input.size();
    char* out = output;
    size_t outLeft = sizeof output;
    const size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1) || inLeft != 0) {
        return {};
    }
    return std::string(output, static_cast<size_t>(out - output));
}

}  // namespace

std::string OverridingLocaleName() {
    const char* all = std::getenv("LC_ALL");
    return all != nullptr ? all : "";
}

NumberSeparators ReadLocaleSeparators(std::string_view localeName) {
    const std::string name = localeName.empty() ? NumericLocaleName() : std::string(localeName);
    const LocaleHandle numeric(LC_NUMERIC_MASK, name.c_str());
    if (numeric.get() == 0) {
        return {};
    }
    const std::string codeset = Codeset(name.c_str());
    const auto item = [&](nl_item which) -> std::string {
        const char* value = nl_langinfo_l(which, numeric.get());
        return value != nullptr ? ToUtf8(value, codeset) : std::string();
    };
    return SeparatorsFromSettings(item(THOUSEP), item(RADIXCHAR));
}

}  // namespace kalvora::regional
