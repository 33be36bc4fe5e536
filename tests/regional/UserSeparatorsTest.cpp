// Which of the user's settings gives the separators on Linux: LC_ALL when set and not empty, then
// the running desktop's Formats setting, then LC_NUMERIC, then LANG, as POSIX programs order them
// with the desktop's live setting in the place of the one it exported at login.
#include "regional/UserSeparators.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/EnvironmentGuard.h"
#include "tests/support/Printers.h"

namespace kalvora::regional {
namespace {

#if !defined(_WIN32)

namespace fs = std::filesystem;

// Four locales whose separators differ, one for each place a setting can come from.
constexpr const char* kLcAllLocale = "fr_FR.ISO-8859-1";
const NumberSeparators kLcAllSeparators{"\u00A0", ","};
constexpr const char* kDesktopLocale = "fr_FR.UTF-8";
const NumberSeparators kDesktopSeparators{"\u202F", ","};
constexpr const char* kNumericLocale = "id_ID.UTF-8";
const NumberSeparators kNumericSeparators{".", ","};
constexpr const char* kLanguageLocale = "en_US.UTF-8";
const NumberSeparators kLanguageSeparators{",", "."};

// Plasma's settings in a folder of the test's own.
class PlasmaSettings {
  public:
    PlasmaSettings() : folder_(fs::temp_directory_path() / "kalvora-user-separators") {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~PlasmaSettings() { fs::remove_all(folder_); }

    std::string Folder() const { return folder_.string(); }
    void Write(const std::string& text) const {
        std::ofstream(folder_ / "plasma-localerc", std::ios::binary) << text;
    }
    void Remove() const { fs::remove(folder_ / "plasma-localerc"); }

  private:
    fs::path folder_;
};

TEST(ReadUserSeparatorsTest, LcAllThenTheDesktopThenLcNumericThenLang) {
    struct Row {
        const char* Name;
        const char* LcAll;    // null: not set
        const char* Desktop;  // XDG_CURRENT_DESKTOP
        bool PlasmaNamesOne;  // Plasma's file names kDesktopLocale; else there is no file
        const char* LcNumeric;
        const char* Lang;
        NumberSeparators Expected;
    };
    const Row rows[] = {
        {"LC_ALL first", kLcAllLocale, "KDE", true, kNumericLocale, kLanguageLocale,
         kLcAllSeparators},
        {"LC_ALL empty counts as not set", "", "KDE", true, kNumericLocale, kLanguageLocale,
         kDesktopSeparators},
        {"then the desktop", nullptr, "KDE", true, kNumericLocale, kLanguageLocale,
         kDesktopSeparators},
        {"then LC_NUMERIC", nullptr, "KDE", false, kNumericLocale, kLanguageLocale,
         kNumericSeparators},
        {"another desktop's setting does not count", nullptr, "XFCE", true, kNumericLocale,
         kLanguageLocale, kNumericSeparators},
        {"then LANG", nullptr, "KDE", false, nullptr, kLanguageLocale, kLanguageSeparators},
        {"LC_NUMERIC empty counts as not set", nullptr, "KDE", false, "", kLanguageLocale,
         kLanguageSeparators},
        {"LC_ALL alone", kLcAllLocale, nullptr, false, nullptr, nullptr, kLcAllSeparators},
    };
    const PlasmaSettings plasma;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        testing::EnvironmentGuard environment;
        environment.Set("XDG_CONFIG_HOME", plasma.Folder().c_str());
        environment.Set("XDG_CURRENT_DESKTOP", row.Desktop);
        environment.Set("LC_ALL", row.LcAll);
        environment.Set("LC_NUMERIC", row.LcNumeric);
        environment.Set("LC_CTYPE", nullptr);
        environment.Set("LANG", row.Lang);
        if (row.PlasmaNamesOne) {
            plasma.Write(std::string("[Formats]\nLANG=") + kLanguageLocale +
                         "\nLC_NUMERIC=" + kDesktopLocale + "\n");
        } else {
            plasma.Remove();
        }
        EXPECT_EQ(ReadUserSeparators(), row.Expected);
    }
}

#endif

}  // namespace
}  // namespace kalvora::regional
