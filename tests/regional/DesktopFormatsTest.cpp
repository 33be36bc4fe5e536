// Reading the desktop's Formats setting: which desktop runs, what Plasma's file names, which
// dconf notices concern GNOME's setting, where Plasma's file lies.
#include "regional/DesktopFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EnvironmentGuard.h"

namespace kalvora::regional {
namespace {

// The rows pin down how DesktopFromList reads the colon-separated list. It is scanned from the
// left, and the first entry that is exactly GNOME or KDE decides. The "gnome" row shows that case
// does not matter for GNOME. Whole entries only count, so "GNOME-Classic", "KDEX" and "X-Cinnamon"
// give Other. An empty entry, such as the one before ":GNOME", is passed over, and an empty list
// is Other.
TEST(DesktopFormatsTest, TheDesktopIsTheFirstGnomeOrKdeOfTheList) {
    struct Row {
        const char* List;
        Desktop Expected;
    };
    const Row rows[] = {
        {"GNOME", Desktop::Gnome},
        {"ubuntu:GNOME", Desktop::Gnome},
        {"GNOME-Classic:GNOME", Desktop::Gnome},
        {"Budgie:GNOME", Desktop::Gnome},
        {"gnome", Desktop::Gnome},
        {"KDE", Desktop::Plasma},
        {"KDE:GNOME", Desktop::Plasma},
        {"GNOME:KDE", Desktop::Gnome},
        {":GNOME", Desktop::Gnome},
        {"GNOME-Classic", Desktop::Other},
        {"XFCE", Desktop::Other},
        {"X-Cinnamon", Desktop::Other},
        {"KDEX", Desktop::Other},
        {"", Desktop::Other},
    };
    for (const Row& row : rows) {
        // All rows share one EXPECT_EQ, so the trace adds the list text to a failure message to
        // show which row failed.
        SCOPED_TRACE(row.List);
        EXPECT_EQ(DesktopFromList(row.List), row.Expected);
    }
}

// PlasmaNumericLocale looks only at the [Formats] group. A non-empty LC_NUMERIC there wins over
// LANG in either order. The last entry wins, even across a group given twice. A subgroup does not
// count, but a [$i] marker on the group or key is accepted. A key with a language suffix such as
// [de] is ignored. Blanks, CR LF, '#' comments and a missing final newline are tolerated, and a
// line with no '=' is skipped. The empty string means no setting.
TEST(DesktopFormatsTest, PlasmaNumbersComeFromLcNumericElseLangOfFormats) {
    struct Row {
        const char* Name;
        const char* Text;
        const char* Expected;
    };
    const Row rows[] = {
        {"empty file", "", ""},
        {"numbers", "[Formats]\nLC_NUMERIC=id_ID.UTF-8\n", "id_ID.UTF-8"},
        {"language only", "[Formats]\nLANG=de_DE.UTF-8\n", "de_DE.UTF-8"},
        {"numbers before language", "[Formats]\nLC_NUMERIC=id_ID.UTF-8\nLANG=de_DE.UTF-8\n",
         "id_ID.UTF-8"},
        {"language before numbers", "[Formats]\nLANG=de_DE.UTF-8\nLC_NUMERIC=id_ID.UTF-8\n",
         "id_ID.UTF-8"},
        {"empty numbers follow the language", "[Formats]\nLANG=de_DE.UTF-8\nLC_NUMERIC=\n",
         "de_DE.UTF-8"},
        {"other group", "[Translations]\nLC_NUMERIC=id_ID.UTF-8\nLANG=de_DE.UTF-8\n", ""},
        {"after another group",
         "[Formats]\nLANG=de_DE.UTF-8\n[Translations]\nLC_NUMERIC=id_ID.UTF-8\n", "de_DE.UTF-8"},
        {"subgroup", "[Formats][Numbers]\nLC_NUMERIC=id_ID.UTF-8\n", ""},
        {"group made immutable", "[Formats][$i]\nLC_NUMERIC=id_ID.UTF-8\n", "id_ID.UTF-8"},
        {"key made immutable", "[Formats]\nLC_NUMERIC[$i]=id_ID.UTF-8\n", "id_ID.UTF-8"},
        {"translated key", "[Formats]\nLC_NUMERIC[de]=de_DE.UTF-8\nLANG=fr_FR.UTF-8\n",
         "fr_FR.UTF-8"},
        {"blanks", "  [Formats]  \n\tLC_NUMERIC =  id_ID.UTF-8 \n", "id_ID.UTF-8"},
        {"CR LF", "[Formats]\r\nLC_NUMERIC=id_ID.UTF-8\r\n", "id_ID.UTF-8"},
        {"comment", "[Formats]\n#LC_NUMERIC=id_ID.UTF-8\n", ""},
        {"no final newline", "[Formats]\nLC_NUMERIC=id_ID.UTF-8", "id_ID.UTF-8"},
        {"the last entry wins", "[Formats]\nLC_NUMERIC=id_ID.UTF-8\nLC_NUMERIC=pt_PT.UTF-8\n",
         "pt_PT.UTF-8"},
        {"group given twice", "[Formats]\nLANG=de_DE.UTF-8\n[X]\n[Formats]\nLANG=fr_FR.UTF-8\n",
         "fr_FR.UTF-8"},
        {"no equals sign", "[Formats]\nLC_NUMERIC\n", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(PlasmaNumericLocale(row.Text), row.Expected);
    }
}

// A dconf notice gives a prefix and paths relative to it, and the rows take the key to be
// /system/locale/region. A notice covers the key when prefix plus path is the key itself, or is a
// directory ending in '/' that holds it. For example, "/system/" plus "locale/" covers it, while
// "/system/locale/region/" is a directory of that name and does not. An empty path list counts as
// the prefix alone.
TEST(DesktopFormatsTest, DconfNoticesThatCoverTheRegion) {
    struct Row {
        const char* Name;
        const char* Prefix;
        std::vector<std::string> Paths;
        bool Expected;
    };
    const Row rows[] = {
        // What the dconf service sends when `gsettings set` or `gsettings reset` writes the key.
        {"the key", "/system/locale/region", {""}, true},
        {"the key, no paths", "/system/locale/region", {}, true},
        {"the key among others", "/system/locale/", {"other", "region"}, true},
        {"its directory", "/system/", {"locale/"}, true},
        {"everything", "/", {""}, true},
        {"another key beside it", "/system/locale/", {"other"}, false},
        {"a longer name", "/system/locale/regions", {""}, false},
        {"a directory of that name", "/system/locale/region/", {""}, false},
        {"another schema", "/org/gnome/desktop/interface/", {"clock-format"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(DconfChangeCovers(row.Prefix, row.Paths, kGnomeRegionPath), row.Expected);
    }
}

TEST(DesktopFormatsTest, PlasmaFileLiesInTheConfigurationDirectory) {
    // The guard puts HOME and XDG_CONFIG_HOME back when the test ends, though the test changes
    // XDG_CONFIG_HOME three times.
    testing::EnvironmentGuard environment;
    environment.Set("HOME", "/home/u");
    environment.Set("XDG_CONFIG_HOME", "/elsewhere/config");
    // An absolute XDG_CONFIG_HOME is used as it stands, with plasma-localerc joined to it.
    EXPECT_EQ(PlasmaFormatsPath(), "/elsewhere/config/plasma-localerc");
    // Only an absolute path counts.
    environment.Set("XDG_CONFIG_HOME", "relative");
    // A relative value is ignored as if unset, and the fallback is HOME followed by /.config.
    EXPECT_EQ(PlasmaFormatsPath(), "/home/u/.config/plasma-localerc");
    environment.Unset("XDG_CONFIG_HOME");
    EXPECT_EQ(PlasmaFormatsPath(), "/home/u/.config/plasma-localerc");
}

}  // namespace
}  // namespace kalvora::regional
