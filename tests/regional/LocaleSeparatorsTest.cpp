/*
 * These tests check how separators are read from C locales, either the one the environment selects
 * or one given by name. They also check that the process-wide pair is reloaded through a
 * replaceable reader and used by the grouped number text. Two pure helpers are tested as well:
 * SeparatorOrDefault keeps one code point or a default, and SeparatorsFromSettings makes a pair
 * whose characters always differ. The locale tests run on POSIX only, each inside a
 * LocaleEnvironment that clears the locale variables and puts them back afterwards.
 */
#include "regional/LocaleSeparators.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <clocale>
#include <cstdlib>
#include <string>

#include "regional/UserSeparators.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/Printers.h"
#include "worksheet/FloatText.h"

namespace kalvora::regional {

namespace {

#if !defined(_WIN32)

// The locale variables cleared for one test, and put back afterwards.
class LocaleEnvironment : public testing::EnvironmentGuard {
  public:
    // Clearing all four first means only the variable a test sets afterwards can choose the
    // locale. LC_CTYPE is cleared too because one test sets it to show it has no say. The base
    // guard's destructor restores every one of them.
    LocaleEnvironment() {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_CTYPE", "LANG"}) {
            Unset(name);
        }
    }
};

// The tests need these locales generated; a missing one is a broken set-up, not a skip.
::testing::AssertionResult LocaleAvailable(const char* name, const char* howToGenerate) {
    // POSIX newlocale returns a zero locale_t when the name cannot be loaded. The probe builds a
    // separate locale object, so the global locale is not touched.
    const locale_t locale = newlocale(LC_ALL_MASK, name, locale_t{});
    if (locale == locale_t{}) {
        return ::testing::AssertionFailure()
               << "locale " << name << " is missing; generate it with: " << howToGenerate;
    }
    // Only whether the locale exists matters, so the object is freed at once.
    freelocale(locale);
    return ::testing::AssertionSuccess();
}

// HowToGenerate is only quoted in the failure message when the locale is missing.
struct LocaleRow {
    const char* Name;
    const char* HowToGenerate;
    NumberSeparators Expected;
};

TEST(ReadLocaleSeparatorsTest, FromTheLocaleTheEnvironmentSelects) {
    const LocaleRow rows[] = {
        {"en_US.UTF-8", "localedef -i en_US -f UTF-8 en_US.UTF-8", {",", "."}},
        {"id_ID.UTF-8", "localedef -i id_ID -f UTF-8 id_ID.UTF-8", {".", ","}},
        {"de_DE.UTF-8", "localedef -i de_DE -f UTF-8 de_DE.UTF-8", {".", ","}},
        {"fr_FR.UTF-8", "localedef -i fr_FR -f UTF-8 fr_FR.UTF-8", {"\u202F", ","}},
        // Latin-1: the no-break space 0xA0 must arrive as UTF-8.
        {"fr_FR.ISO-8859-1", "localedef -i fr_FR -f ISO-8859-1 fr_FR", {"\u00A0", ","}},
        // No thousands separator at all: the default.
        {"C", "(built in)", {",", "."}},
        {"C.UTF-8", "(built in)", {",", "."}},
        // A decimal comma and no thousands separator: the default "," would make both the same,
        // so the grouping becomes ".".
        {"pt_PT.UTF-8", "localedef -i pt_PT -f UTF-8 pt_PT.UTF-8", {".", ","}},
        {"bg_BG.UTF-8", "localedef -i bg_BG -f UTF-8 bg_BG.UTF-8", {".", ","}},
        {"gl_ES.UTF-8", "localedef -i gl_ES -f UTF-8 gl_ES.UTF-8", {".", ","}},
        {"sr_RS.UTF-8", "localedef -i sr_RS -f UTF-8 sr_RS.UTF-8", {".", ","}},
    };
    for (const LocaleRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // ASSERT ends the test at the first missing locale, so the reason it failed is the missing
        // locale, not a string of wrong separators.
        ASSERT_TRUE(LocaleAvailable(row.Name, row.HowToGenerate));
        // Each round gets a fresh LocaleEnvironment, so the variable from the previous round is
        // cleared again. This shows that LC_ALL, LC_NUMERIC or LANG alone is enough to select the
        // locale.
        for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            SCOPED_TRACE(variable);
            LocaleEnvironment environment;
            environment.Set(variable, row.Name);
            EXPECT_EQ(ReadLocaleSeparators(), row.Expected);
        }
    }
}

TEST(ReadLocaleSeparatorsTest, LcAllThenLcNumericThenLang) {
    ASSERT_TRUE(LocaleAvailable("id_ID.UTF-8", "localedef -i id_ID -f UTF-8 id_ID.UTF-8"));
    ASSERT_TRUE(LocaleAvailable("fr_FR.UTF-8", "localedef -i fr_FR -f UTF-8 fr_FR.UTF-8"));
    {
        LocaleEnvironment environment;
        environment.Set("LANG", "id_ID.UTF-8");
        environment.Set("LC_NUMERIC", "fr_FR.UTF-8");
        // LC_NUMERIC outranks LANG, so the French pair comes back, not the Indonesian one.
        EXPECT_EQ(ReadLocaleSeparators(), (NumberSeparators{"\u202F", ","}));
        // LC_ALL is set on top of the other two and outranks both. "C" has no grouping, so the
        // defaults come back.
        environment.Set("LC_ALL", "C");
        EXPECT_EQ(ReadLocaleSeparators(), (NumberSeparators{",", "."}));
    }
    {
        // The character set comes with the numeric locale, whatever LC_CTYPE says.
        LocaleEnvironment environment;
        environment.Set("LC_CTYPE", "C");
        environment.Set("LC_NUMERIC", "fr_FR.UTF-8");
        EXPECT_EQ(ReadLocaleSeparators(), (NumberSeparators{"\u202F", ","}));
    }
}

TEST(ReadLocaleSeparatorsTest, UnknownLocaleGivesTheDefaults) {
    LocaleEnvironment environment;
    environment.Set("LC_ALL", "xx_NOWHERE.UTF-8");
    // An unknown name does not fail; it gives the same defaults as "C".
    EXPECT_EQ(ReadLocaleSeparators(), (NumberSeparators{",", "."}));
}

// A desktop setting names the locale; the environment (here LC_ALL, which outranks everything in
// it) is not consulted then, and an empty name means the environment's locale.
TEST(ReadLocaleSeparatorsTest, ANamedLocaleWhateverTheEnvironmentSays) {
    struct Row {
        const char* Name;
        NumberSeparators Expected;
    };
    const Row rows[] = {
        {"id_ID.UTF-8", {".", ","}},           {"fr_FR.UTF-8", {"\u202F", ","}},
        {"fr_FR.ISO-8859-1", {"\u00A0", ","}}, {"pt_PT.UTF-8", {".", ","}},
        {"bg_BG.UTF-8", {".", ","}},           {"C", {",", "."}},
        {"xx_NOWHERE.UTF-8", {",", "."}},
    };
    // Every named locale is read under two different environment locales with the same
    // expectations, so the result depends on the name alone.
    for (const char* environmentLocale : {"de_DE.UTF-8", "C"}) {
        SCOPED_TRACE(environmentLocale);
        LocaleEnvironment environment;
        environment.Set("LC_ALL", environmentLocale);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.Name);
            EXPECT_EQ(ReadLocaleSeparators(row.Name), row.Expected);
        }
    }
    LocaleEnvironment environment;
    environment.Set("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(ReadLocaleSeparators(""), (NumberSeparators{".", ","}));
}

TEST(ReadLocaleSeparatorsTest, GlobalLocaleIsLeftAlone) {
    ASSERT_TRUE(LocaleAvailable("de_DE.UTF-8", "localedef -i de_DE -f UTF-8 de_DE.UTF-8"));
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by a later call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    LocaleEnvironment environment;
    environment.Set("LC_ALL", "de_DE.UTF-8");
    ReadLocaleSeparators();
    // Reading the environment's locale must not switch the process's global locale, which other
    // code formats with.
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

// SetSeparatorsReader returns the reader it replaces. ReloadNumberSeparators calls the installed
// reader and stores its pair process-wide, and FloatToGroupedText formats with that pair. The
// saved pair and reader are put back at the end, so later tests see what they had before.
TEST(NumberSeparatorsTest, ReloadReplacesTheProcessWidePair) {
    ASSERT_TRUE(LocaleAvailable("id_ID.UTF-8", "localedef -i id_ID -f UTF-8 id_ID.UTF-8"));
    const NumberSeparators saved = CurrentNumberSeparators();
    // ReadUserSeparators follows the environment, so changing LC_ALL below and reloading changes
    // the pair.
    const SeparatorsReader savedReader = SetSeparatorsReader(&ReadUserSeparators);
    {
        LocaleEnvironment environment;
        environment.Set("LC_ALL", "id_ID.UTF-8");
        ReloadNumberSeparators();
        EXPECT_EQ(CurrentNumberSeparators(), (NumberSeparators{".", ","}));
        // 1234567.0 is grouped in threes with two decimals, using "." to group and "," for the
        // decimal.
        EXPECT_EQ(FloatToGroupedText(1234567.0), "1.234.567,00");

        environment.Set("LC_ALL", "C");
        ReloadNumberSeparators();
        EXPECT_EQ(FloatToGroupedText(1234567.0), "1,234,567.00");

        // A reader of a named locale, as a desktop's Formats setting gives one.
        struct Named {
            const char* Locale;
            double Value;
            const char* Text;
        };
        for (const Named& named : {Named{"fr_FR.UTF-8", 1234567.0, "1\u202F234\u202F567,00"},
                                   Named{"pt_PT.UTF-8", 60000000.0, "60.000.000,00"}}) {
            // The reader calls ReadLocaleSeparators with a fixed name, so the reload ignores the
            // LC_ALL=C that is still set.
            SetSeparatorsReader([&named] { return ReadLocaleSeparators(named.Locale); });
            ReloadNumberSeparators();
            // pt_PT has no thousands separator of its own, yet 60000000.0 is grouped with "."
            // because its decimal character is ",".
            EXPECT_EQ(FloatToGroupedText(named.Value), named.Text);
        }
    }
    SetSeparatorsReader(savedReader);
    SetNumberSeparators(saved);
}

#endif  // !defined(_WIN32)

// SeparatorOrDefault keeps the setting only when it is exactly one well-formed UTF-8 code point,
// from one to four bytes. Anything else gets the default. That includes empty text, two code
// points even when one is combining, overlong or truncated sequences, surrogates, values above
// U+10FFFF and stray continuation bytes.
TEST(SeparatorOrDefaultTest, OneCodePointOrTheDefault) {
    struct Row {
        const char* Name;
        std::string Setting;
        const char* Expected;
    };
    const Row rows[] = {
        {"ASCII", ".", "."},
        {"two-byte", "\u00A0", "\u00A0"},
        {"three-byte", "\u202F", "\u202F"},
        {"four-byte", "\U0001F4B0", "\U0001F4B0"},
        {"empty", "", "#"},
        {"two characters", "..", "#"},
        {"two code points", "'\u0301", "#"},
        {"lone Latin-1 byte", "\xA0", "#"},
        {"truncated sequence", "\xE2\x80", "#"},
        {"overlong slash", "\xC0\xAF", "#"},
        {"surrogate", "\xED\xA0\x80", "#"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "#"},
        {"continuation byte", "\x80", "#"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(SeparatorOrDefault(row.Setting, "#"), row.Expected);
    }
}

// Settings as a platform may give them: each unusable one replaced by its default, and a pair
// left with the same character twice parted so that figures stay readable.
TEST(SeparatorsFromSettingsTest, EachFallsBackAndTheyNeverCoincide) {
    struct Row {
        const char* Name;
        std::string Grouping;
        std::string Decimal;
        NumberSeparators Expected;
    };
    const Row rows[] = {
        {"both usable", ".", ",", {".", ","}},
        {"both usable, odd characters", "~", "?", {"~", "?"}},
        {"no-break space and comma", "\u00A0", ",", {"\u00A0", ","}},
        {"both fall back", "", "", {",", "."}},
        {"both too long", "..", ",,", {",", "."}},
        {"grouping falls back, apart from the decimal", "", "'", {",", "'"}},
        {"decimal falls back, apart from the grouping", "'", "", {"'", "."}},
        // The character that fell back moves to the other of "," and ".".
        {"no grouping and a decimal comma (pt_PT)", "", ",", {".", ","}},
        {"grouping too long and a decimal comma", "..", ",", {".", ","}},
        {"a grouping point and no decimal", ".", "", {".", ","}},
        {"a grouping point and a decimal that is not UTF-8", ".", "\xA0", {".", ","}},
        // Both from the settings and the same: the decimal stays, the grouping moves.
        {"both comma", ",", ",", {".", ","}},
        {"both point", ".", ".", {",", "."}},
        {"both apostrophe", "'", "'", {",", "'"}},
        {"both no-break space", "\u00A0", "\u00A0", {",", "\u00A0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A traced case is ".", "\xA0". The decimal is not UTF-8, so it falls back to ".", which
        // is the grouping. The fallen-back character then moves to the other of the two, giving
        // {".", ","}.
        const NumberSeparators separators = SeparatorsFromSettings(row.Grouping, row.Decimal);
        EXPECT_EQ(separators, row.Expected);
        // This holds beyond the listed rows: whatever the inputs, the two characters never come
        // out equal.
        EXPECT_NE(separators.GroupingChar, separators.DecimalChar);
    }
}

}  // namespace
}  // namespace kalvora::regional
