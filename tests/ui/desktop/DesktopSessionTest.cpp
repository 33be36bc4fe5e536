// The desktop's Formats setting changed while the main window is open, end to end: a private
// session bus with the real dconf service behind GNOME's settings, Plasma's settings file, the
// program's own settings watcher and the main window. Runs under tests/ui/desktop/private-session.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "regional/DesktopFormats.h"
#include "regional/UserSeparators.h"
#include "regional/watch/SettingsWatcher.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/Printers.h"
#include "tests/ui/MainWindowFixture.h"

namespace kalvora {

namespace testing {
namespace {

// Runs a desktop tool to its end, as the desktop's settings dialog would write a setting.
void RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForFinished(60000))
        << program.toStdString() << ": " << process.errorString().toStdString();
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
    ASSERT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
}

// GNOME's Settings, Region & Language, Formats; an empty locale resets it.
void SetGnomeFormats(const std::string& locale) {
    const QString schema = QStringLiteral("org.gnome.system.locale");
    if (locale.empty()) {
        RunTool("gsettings", {"reset", schema, "region"});
    } else {
        RunTool("gsettings", {"set", schema, "region", QString::fromStdString("'" + locale + "'")});
    }
}

QString PlasmaFile() {
    return QString::fromStdString(regional::PlasmaFormatsPath());
}

// Plasma's settings dialog writes the file through KConfig, which writes a new file and renames
// it over the old one; it makes no announcement on the bus.
void ReplacePlasmaFile(const QByteArray& text) {
    QSaveFile file(PlasmaFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    file.write(text);
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
}

// A user editing the file in place.
void EditPlasmaFile(const QByteArray& text) {
    QFile file(PlasmaFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        << file.errorString().toStdString();
    ASSERT_EQ(file.write(text), text.size());
}

QByteArray PlasmaFormats(const std::string& numericLocale) {
    return QByteArray("[Formats]\nLANG=en_US.UTF-8\nLC_NUMERIC=") +
           QByteArray::fromStdString(numericLocale) + "\n\n[Translations]\nLANGUAGE=en_US\n";
}

class DesktopSessionTest : public MainWindowTest {
  protected:
    void SetUp() override {
        // Never change the settings of the user's own desktop.
        const char* session = std::getenv("KALVORA_PRIVATE_SESSION");
        ASSERT_TRUE(session != nullptr && std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr)
            << "run this through tests/ui/desktop/private-session";
        ASSERT_TRUE(regional::PlasmaFormatsPath().starts_with(session));

        MainWindowTest::SetUp();
        // The environment as a login made it: English, whose separators are "," and ".".
        environment_.Set("LANG", "en_US.UTF-8");
        environment_.Set("LC_ALL", nullptr);
        environment_.Set("LC_NUMERIC", nullptr);
        ASSERT_NO_FATAL_FAILURE(SetGnomeFormats(""));
        QFile::remove(PlasmaFile());
    }

    void RunOn(const char* desktop) { environment_.Set("XDG_CURRENT_DESKTOP", desktop); }
    void SetEnvironment(const char* name, const char* value) { environment_.Set(name, value); }

    // A monthly income of 5000001 with the nisab exceeded: the yearly figures and the zakat
    // are grouped two-decimal texts (60,000,012.00 and 1,200,000.30 in English).
    void Calculate(const char* monthlyIncome = "5000001") {
        SetText(Field::inMonth, monthlyIncome);
        SetText(Field::transport, "1000000");
        SetText(Field::emas, "500000");
        SetText(Field::nisab, "47000000");
        Focus("hitungButton");
        Press(Qt::Key_Return);
    }

    // The desktop's notice arrives through the event loop.
    static ::testing::AssertionResult SeparatorsBecome(const NumberSeparators& expected) {
        if (QTest::qWaitFor([&] { return CurrentNumberSeparators() == expected; }, 30000)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the separators stayed " << CurrentNumberSeparators() << ", not " << expected;
    }

    // The settings change while the window is open; after each the figures already shown stay
    // and the next calculation writes the new characters.
    void RoundTrip(const std::function<void(const std::string& locale)>& changeFormats) {
        struct Step {
            const char* Locale;  // that the Formats setting names; empty: none
            NumberSeparators Separators;
            const char* YearlyIncome;
            const char* YearlyZakat;
        };
        const Step steps[] = {
            {"id_ID.UTF-8", {".", ","}, "60.000.012,00", "1.200.000,30"},
            {"fr_FR.UTF-8", {"\u202F", ","}, "60\u202F000\u202F012,00", "1\u202F200\u202F000,30"},
            // No thousands separator of its own, and a decimal comma.
            {"pt_PT.UTF-8", {".", ","}, "60.000.012,00", "1.200.000,30"},
            // The setting names none: the environment's English again.
            {"", {",", "."}, "60,000,012.00", "1,200,000.30"},
        };
        regional::LoadUserSeparators();
        const regional::SettingsWatcher watcher;
        ASSERT_EQ(CurrentNumberSeparators(), (NumberSeparators{",", "."}));
        Calculate();
        ASSERT_EQ(Text(Field::inYear), "60,000,012.00");
        for (const Step& step : steps) {
            SCOPED_TRACE(*step.Locale ? step.Locale : "(none)");
            const std::string shownIncome = Text(Field::inYear);
            const std::string shownZakat = Text(Field::zakatYear);
            ASSERT_NO_FATAL_FAILURE(changeFormats(step.Locale));
            ASSERT_TRUE(SeparatorsBecome(step.Separators));
            EXPECT_EQ(Text(Field::inYear), shownIncome) << "texts already shown stay";
            EXPECT_EQ(Text(Field::zakatYear), shownZakat) << "texts already shown stay";
            Calculate();
            EXPECT_EQ(Text(Field::inYear), step.YearlyIncome);
            EXPECT_EQ(Text(Field::zakatYear), step.YearlyZakat);
        }
    }

  private:
    EnvironmentGuard environment_;
};

TEST_F(DesktopSessionTest, GnomeFormatsChangedWhileTheWindowIsOpen) {
    RunOn("GNOME");
    RoundTrip(SetGnomeFormats);
}

TEST_F(DesktopSessionTest, PlasmaFormatsChangedWhileTheWindowIsOpen) {
    RunOn("KDE");
    int changes = 0;
    RoundTrip([&](const std::string& locale) {
        if (locale.empty()) {
            ASSERT_TRUE(QFile::remove(PlasmaFile()));
        } else if (changes++ % 2 == 0) {
            ReplacePlasmaFile(PlasmaFormats(locale));
        } else {
            EditPlasmaFile(PlasmaFormats(locale));
        }
    });
}

// The file is as it was; the announcement alone makes the program read it again.
TEST_F(DesktopSessionTest, KConfigAnnouncementOfPlasmaFormatsIsFollowed) {
    RunOn("KDE");
    ASSERT_NO_FATAL_FAILURE(ReplacePlasmaFile(PlasmaFormats("id_ID.UTF-8")));
    regional::LoadUserSeparators();
    const regional::SettingsWatcher watcher;
    ASSERT_EQ(CurrentNumberSeparators(), (NumberSeparators{".", ","}));
    SetNumberSeparators({"~", "?"});
    ASSERT_NO_FATAL_FAILURE(
        RunTool("gdbus", {"emit", "--session", "--object-path", "/plasma_localerc", "--signal",
                          "org.kde.kconfig.notify.ConfigChanged", "{'Formats': [b'LC_NUMERIC']}"}));
    EXPECT_TRUE(SeparatorsBecome({".", ","}));
}

// A fresh account has no configuration folder at start: the watch waits on the nearest folder
// that exists, and follows the folders down as they appear, until Plasma's file is there.
TEST_F(DesktopSessionTest, PlasmaFormatsInAConfigurationFolderMadeAfterStart) {
    const std::string session = std::getenv("KALVORA_PRIVATE_SESSION");
    struct Row {
        const char* Name;
        std::string Home;
        std::string ConfigHome;  // empty: not set
    };
    const Row rows[] = {
        {"$XDG_CONFIG_HOME", session + "/home", session + "/later/settings"},
        {"~/.config", session + "/later-home", ""},
    };
    RunOn("KDE");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SetEnvironment("HOME", row.Home.c_str());
        SetEnvironment("XDG_CONFIG_HOME",
                       row.ConfigHome.empty() ? nullptr : row.ConfigHome.c_str());
        const QString folder = QFileInfo(PlasmaFile()).absolutePath();
        ASSERT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
        regional::LoadUserSeparators();
        const regional::SettingsWatcher watcher;
        ASSERT_EQ(CurrentNumberSeparators(), (NumberSeparators{",", "."}));

        // KConfig makes the missing folders in one go, then writes the file.
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_NO_FATAL_FAILURE(ReplacePlasmaFile(PlasmaFormats("id_ID.UTF-8")));
        EXPECT_TRUE(SeparatorsBecome({".", ","}));
        Calculate();
        EXPECT_EQ(Text(Field::inYear), "60.000.012,00");

        // The watch is on the file's own folder now: the next change is seen as well.
        ASSERT_NO_FATAL_FAILURE(ReplacePlasmaFile(PlasmaFormats("fr_FR.UTF-8")));
        EXPECT_TRUE(SeparatorsBecome({"\u202F", ","}));
        QDir(QString::fromStdString(session + "/later")).removeRecursively();
        QDir(QString::fromStdString(session + "/later-home")).removeRecursively();
    }
}

// At start the setting of the running desktop, when it names a locale, wins over the
// environment's LC_NUMERIC and LANG, which hold the setting as it was at login; LC_ALL, set by
// the user for this program, wins over it. Another desktop's setting is ignored.
TEST_F(DesktopSessionTest, AtStartLcAllThenTheRunningDesktopsFormatsWin) {
    ASSERT_NO_FATAL_FAILURE(SetGnomeFormats("pt_PT.UTF-8"));
    // Plasma's numbers follow its language when they are not set apart.
    ASSERT_NO_FATAL_FAILURE(ReplacePlasmaFile("[Formats]\nLANG=fr_FR.UTF-8\n"));
    struct Row {
        const char* Desktop;
        const char* LcAll;
        NumberSeparators Separators;
        const char* YearlyIncome;
    };
    const Row rows[] = {
        {"GNOME", nullptr, {".", ","}, "60.000.012,00"},
        {"ubuntu:GNOME", nullptr, {".", ","}, "60.000.012,00"},
        {"KDE", nullptr, {"\u202F", ","}, "60\u202F000\u202F012,00"},
        {"XFCE", nullptr, {",", "."}, "60,000,012.00"},
        {nullptr, nullptr, {",", "."}, "60,000,012.00"},
        {"GNOME", "en_US.UTF-8", {",", "."}, "60,000,012.00"},
        {"KDE", "id_ID.UTF-8", {".", ","}, "60.000.012,00"},
        {"GNOME", "", {".", ","}, "60.000.012,00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.Desktop ? row.Desktop : "(no desktop named)") +
                     (row.LcAll ? std::string(", LC_ALL=") + row.LcAll : std::string()));
        RunOn(row.Desktop);
        SetEnvironment("LC_ALL", row.LcAll);
        regional::LoadUserSeparators();
        EXPECT_EQ(CurrentNumberSeparators(), row.Separators);
        Calculate();
        EXPECT_EQ(Text(Field::inYear), row.YearlyIncome);
    }
}

// With LC_ALL set, a change of the desktop's setting is read and changes nothing.
TEST_F(DesktopSessionTest, WithLcAllSetADesktopChangeKeepsItsSeparators) {
    RunOn("GNOME");
    SetEnvironment("LC_ALL", "id_ID.UTF-8");
    regional::LoadUserSeparators();
    const regional::SettingsWatcher watcher;
    ASSERT_EQ(CurrentNumberSeparators(), (NumberSeparators{".", ","}));
    // Marks the separators, so that the reload after the change shows.
    SetNumberSeparators({"~", "?"});
    ASSERT_NO_FATAL_FAILURE(SetGnomeFormats("fr_FR.UTF-8"));
    EXPECT_TRUE(SeparatorsBecome({".", ","}));
}

TEST_F(DesktopSessionTest, NumbersWithoutAThousandsSeparatorGroupWithAPoint) {
    const char* const locales[] = {"pt_PT.UTF-8", "bg_BG.UTF-8", "gl_ES.UTF-8", "sr_RS.UTF-8"};
    RunOn("KDE");
    for (const char* locale : locales) {
        SCOPED_TRACE(locale);
        ASSERT_NO_FATAL_FAILURE(ReplacePlasmaFile(PlasmaFormats(locale)));
        regional::LoadUserSeparators();
        Calculate("5000000");
        EXPECT_EQ(Text(Field::inYear), "60.000.000,00");
    }
}

}  // namespace
}  // namespace testing
}  // namespace kalvora
