// The separators as Windows reports them for the user's locale. Runs under wine, once per
// locale: CTest starts it with LC_ALL naming the locale, and wine makes that the user's default
// locale. The expected characters are what wine 8 reports (checked by hand with
// GetLocaleInfoEx, locale by locale); Windows itself gives the same for these locales.
#include <gtest/gtest.h>

#include "base/WindowsApi.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>

#include "regional/LocaleSeparators.h"
#include "tests/support/Printers.h"

namespace kalvora::regional {

namespace {

struct LocaleRow {
    const char* LcAll;       // as CTest sets it
    const wchar_t* Windows;  // the user's locale that wine makes of it
    NumberSeparators Expected;
};

// clang-format off
constexpr LocaleRow kLocales[] = {
    {"en_US.UTF-8", L"en-US", {",", "."}},
    {"id_ID.UTF-8", L"id-ID", {".", ","}},
    // A no-break space (U+00A0), two bytes in UTF-8.
    {"fr_FR.UTF-8", L"fr-FR", {"\u00A0", ","}},
    // A right single quotation mark (U+2019), three bytes in UTF-8.
    {"de_CH.UTF-8", L"de-CH", {"\u2019", "."}},
};
// clang-format on

// The row for the locale this run was started in; null when the run was not started by CTest
// with one of them.
const LocaleRow* ThisRunsLocale() {
    const char* lcAll = std::getenv("LC_ALL");
    if (lcAll == nullptr) {
        return nullptr;
    }
    for (const LocaleRow& row : kLocales) {
        if (std::string_view(lcAll) == row.LcAll) {
            return &row;
        }
    }
    return nullptr;
}

std::wstring UserLocaleName() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    return name;
}

bool RunningUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(WindowsRegionalSeparatorsTest, ThoseOfTheUsersLocale) {
    const LocaleRow* row = ThisRunsLocale();
    if (row == nullptr) {
        GTEST_SKIP() << "LC_ALL names none of the locales of this test (CTest sets it)";
    }
    ASSERT_TRUE(UserLocaleName() == row->Windows) << "wine did not take the locale " << row->LcAll;
    EXPECT_EQ(ReadLocaleSeparators(), row->Expected);
}

// Sets the user's own digit grouping symbol (what the Region settings of the Control Panel
// write) for one test, and puts the previous one back.
class GroupingOverride {
  public:
    GroupingOverride() {
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, saved_, kSize);
    }
    ~GroupingOverride() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, saved_); }
    bool Set(const wchar_t* grouping) {
        return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, grouping) != 0;
    }

  private:
    static constexpr int kSize = 8;
    wchar_t saved_[kSize] = {};
};

TEST(WindowsRegionalSeparatorsTest, TheUsersOwnGroupingSymbol) {
    // It changes the user's settings for a moment: only in wine's throwaway prefix.
    if (!RunningUnderWine() || ThisRunsLocale() == nullptr) {
        GTEST_SKIP() << "changes the user's settings; runs under wine only";
    }
    struct Row {
        const wchar_t* Setting;
        const char* Expected;
    };
    // Two characters fall back to the default ",", unless the locale's decimal character is ","
    // itself: the grouping then takes the other one, ".".
    const std::string fallback = ReadLocaleSeparators().DecimalChar == "," ? "." : ",";
    const Row rows[] = {
        {L"'", "'"},
        {L"\u2009", "\u2009"},  // thin space
        {L"..", fallback.c_str()},
    };
    GroupingOverride override;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Expected);
        ASSERT_TRUE(override.Set(row.Setting));
        EXPECT_EQ(ReadLocaleSeparators().GroupingChar, row.Expected);
    }
}

}  // namespace
}  // namespace kalvora::regional
