// The installed program as a user starts it: its command line, run as a separate process with
// and without a display, and the identity by which the desktop matches it to its menu entry.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <span>
#include <string>

#include "cli/Identity.h"
#include "cli/InformationRequest.h"
#include "ui/desktop/DesktopIdentity.h"

namespace kalvora {
namespace {

enum class Screen {
    None,       // no X11 or Wayland display, no platform chosen: Qt cannot start
    Offscreen,  // Qt's offscreen platform: a window would be shown and the program keep running
};

struct ProgramRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Runs the program and waits for it to end by itself; a program that opened its window would
// not, and the run fails. Standard output goes to `outputFile` when one is named.
ProgramRun RunProgram(const QStringList& arguments, Screen screen,
                      const QString& outputFile = QString()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    if (screen == Screen::Offscreen) {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    }
    // A private run-time directory, as a desktop session has one; without it Qt warns on stderr.
    QTemporaryDir runtimeDirectory;
    environment.insert("XDG_RUNTIME_DIR", runtimeDirectory.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty()) {
        process.setStandardOutputFile(outputFile);
    }
    process.start(QStringLiteral(KALVORA_PROGRAM), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end by itself: it must have opened its window";
        return run;
    }
    // A crash (an abort, say) is no exit status at all.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

struct ProgramRow {
    const char* Name;
    QStringList Arguments;
    kalvora::Screen Screen;
    int ExitCode;
    std::string Out;
    std::string Err;
};

// Runs the program once for each row and compares its exit status and both streams.
void ExpectRuns(std::span<const ProgramRow> rows) {
    for (const ProgramRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const ProgramRun run = RunProgram(row.Arguments, row.Screen);
        EXPECT_EQ(run.ExitCode, row.ExitCode);
        EXPECT_EQ(run.Out.toStdString(), row.Out);
        EXPECT_EQ(run.Err.toStdString(), row.Err);
    }
}

TEST(ProgramCommandLineTest, AnswersWithoutAWindowAndRefusesWhatItDoesNotKnow) {
    const std::string refusal = "kalvora: unknown option '--bogus'\n" + UsageText();
    const ProgramRow rows[] = {
        {"--version without a display", {"--version"}, Screen::None, 0, VersionText(), ""},
        {"--help without a display", {"--help"}, Screen::None, 0, UsageText(), ""},
        {"--version on a screen", {"--version"}, Screen::Offscreen, 0, VersionText(), ""},
        {"--help on a screen", {"-h"}, Screen::Offscreen, 0, UsageText(), ""},
        {"unknown option", {"--bogus"}, Screen::Offscreen, 2, "", refusal},
        {"unknown option without a display", {"--bogus"}, Screen::None, 2, "", refusal},
        {"two files without a display",
         {"-style", "fusion", "gaji.txt", "hasil.txt"},
         Screen::None,
         2,
         "",
         "kalvora: unexpected argument 'hasil.txt'\n" + UsageText()},
        // Qt takes -platform (it must, to start with no display) and -style itself.
        {"after Qt's options",
         {"-platform", "offscreen", "-style", "fusion", "--bogus"},
         Screen::None,
         2,
         "",
         refusal},
        {"two files",
         {"gaji.txt", "hasil.txt"},
         Screen::Offscreen,
         2,
         "",
         "kalvora: unexpected argument 'hasil.txt'\n" + UsageText()},
        // The value of --batch or --output is a file name, whatever it looks like.
        {"an output named --version",
         {"--batch", "/nonexistent/gaji.csv", "--output", "--version"},
         Screen::None,
         2,
         "",
         "kalvora: cannot read /nonexistent/gaji.csv: No such file or directory\n"},
        {"an input named --help",
         {"--batch", "--help"},
         Screen::None,
         2,
         "",
         "kalvora: cannot read --help: No such file or directory\n"},
    };
    ExpectRuns(rows);
}

// The batch as a clerk runs it: no display at all, the payroll on standard input, the result on
// standard output, which may be full.
TEST(ProgramBatchTest, WorksWithoutADisplayBetweenStandardStreams) {
    struct Row {
        const char* Name;
        QStringList Arguments;
        QByteArray In;
        const char* OutFile;  // null: read back through a pipe
        int ExitCode;
        QByteArray Out;
        std::string Err;
    };
    const QByteArray payroll = "nip;inMonth;transport;emas\r\n7;5000000;1000000;500000\r\n";
    const QByteArray result =
        "nip;inMonth;transport;emas;nisab;inYear;outYear;sisa;wajib;zakatMonth;zakatYear;pesan\r\n"
        "7;5000000;1000000;500000;47000000;60000000,00;12000000,00;48000000,00;"
        "YA, Anda Wajib Zakat;100000,00;1200000,00;\r\n";
    const Row rows[] = {
        {"standard input to standard output", {"--batch", "-"}, payroll, nullptr, 0, result, ""},
        {"standard output full",
         {"--batch=-", "--output", "-"},
         payroll,
         "/dev/full",
         2,
         "",
         "kalvora: cannot write standard output: No space left on device\n"},
        {"a file that is not there",
         {"--batch", "/nonexistent/gaji.csv"},
         "",
         nullptr,
         2,
         "",
         "kalvora: cannot read /nonexistent/gaji.csv: No such file or directory\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        if (row.OutFile != nullptr) {
            process.setStandardOutputFile(QString::fromLatin1(row.OutFile));
        }
        process.start(QStringLiteral(KALVORA_PROGRAM), row.Arguments);
        ASSERT_TRUE(process.waitForStarted());
        process.write(row.In);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), row.ExitCode);
        EXPECT_EQ(process.readAllStandardOutput(), row.Out);
        EXPECT_EQ(process.readAllStandardError().toStdString(), row.Err);
    }
}

// A tab-separated file is written by the user's own spreadsheet: it has the user's separators,
// read as the window reads them, unless --decimal names the file's decimal character.
TEST(ProgramBatchTest, ATabFileHasTheUsersSeparators) {
    struct Row {
        const char* Name;
        const char* Locale;  // LC_ALL
        QStringList Arguments;
        QByteArray In;
        QByteArray Out;
    };
    const QByteArray header = "inMonth\ttransport\temas\n";
    const QByteArray results =
        "inMonth\ttransport\temas\tnisab\tinYear\toutYear\tsisa\twajib\tzakatMonth\tzakatYear\t"
        "pesan\n";
    const Row rows[] = {
        {"Indonesian",
         "id_ID.UTF-8",
         {"--batch", "-"},
         header + "1.012.345\tRp1.000.000,00\t1\n",
         results + "1.012.345\tRp1.000.000,00\t1\t94\t12148140,00\t12000000,00\t148140,00\t"
                   "YA, Anda Wajib Zakat\t308,63\t3703,50\t\n"},
        {"English",
         "en_US.UTF-8",
         {"--batch", "-"},
         header + "1,012,345\tRp1,000,000.00\t1\n",
         results + "1,012,345\tRp1,000,000.00\t1\t94\t12148140.00\t12000000.00\t148140.00\t"
                   "YA, Anda Wajib Zakat\t308.63\t3703.50\t\n"},
        {"English, a decimal comma named",
         "en_US.UTF-8",
         {"--batch", "-", "--decimal=,"},
         header + "1.012.345\tRp1.000.000,00\t1\n",
         results + "1.012.345\tRp1.000.000,00\t1\t94\t12148140,00\t12000000,00\t148140,00\t"
                   "YA, Anda Wajib Zakat\t308,63\t3703,50\t\n"},
        {"Indonesian, a decimal point named",
         "id_ID.UTF-8",
         {"--decimal", ".", "--batch", "-"},
         header + "1,012,345\t1000000\t1\n",
         results + "1,012,345\t1000000\t1\t94\t12148140.00\t12000000.00\t148140.00\t"
                   "YA, Anda Wajib Zakat\t308.63\t3703.50\t\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert("LC_ALL", row.Locale);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KALVORA_PROGRAM), row.Arguments);
        ASSERT_TRUE(process.waitForStarted());
        process.write(row.In);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardOutput(), row.Out);
        EXPECT_EQ(process.readAllStandardError(), "");
    }
}

// The help's example is what the batch does: its file, with the byte-order mark and CR LF it
// speaks of, gives the lines it shows.
TEST(ProgramBatchTest, TheHelpsExampleIsWhatTheBatchWrites) {
    QStringList lines;
    for (const QString& line : QString::fromStdString(UsageText()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("  NIP;")) ||
            line.startsWith(QStringLiteral("  101;"))) {
            lines << line.mid(2);
        }
    }
    ASSERT_EQ(lines.size(), 4) << UsageText();
    const QByteArray mark = "\xEF\xBB\xBF";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KALVORA_PROGRAM), {"--batch", "-"});
    ASSERT_TRUE(process.waitForStarted());
    process.write(mark + (lines[0] + "\r\n" + lines[1] + "\r\n").toUtf8());
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardOutput(),
              mark + (lines[2] + "\r\n" + lines[3] + "\r\n").toUtf8());
}

// Output that cannot be written is an error, as in coreutils: the exit status says so.
TEST(ProgramCommandLineTest, AnswerThatCannotBeWrittenFails) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const ProgramRun run = RunProgram({option}, Screen::None, QStringLiteral("/dev/full"));
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err.toStdString(), "kalvora: write error: No space left on device\n");
    }
}

const std::string kNoDisplay =
    "kalvora: cannot open a display; set DISPLAY or WAYLAND_DISPLAY, or choose a window system "
    "with -platform\n";

std::string Refusal(const std::string& problem) {
    return "kalvora: " + problem + "\n" + UsageText();
}

// Every option of Qt's (as Qt documents them, X11's included), with no display and no platform
// chosen: Qt cannot start, and the program says so in one line, or refuses the option before
// Qt sees it. Nothing aborts.
TEST(ProgramCommandLineTest, QtsOptionsWithoutADisplayNeverAbort) {
    const std::string noDisplay = kNoDisplay;
    const ProgramRow rows[] = {
        {"nothing", {}, Screen::None, 1, "", noDisplay},
        // A file opens the payroll door, whose windows need the display as the main window does.
        {"a file", {"gaji.csv"}, Screen::None, 1, "", noDisplay},
        {"a file among Qt's options",
         {"-style", "fusion", "gaji.csv", "-reverse"},
         Screen::None,
         1,
         "",
         noDisplay},
        {"-platform xcb", {"-platform", "xcb"}, Screen::None, 1, "", noDisplay},
        // It starts, but finds no screen to show a window on.
        {"-platform linuxfb",
         {"-platform", "linuxfb:fb=/nonexistent/fb0"},
         Screen::None,
         1,
         "",
         noDisplay},
        {"-platformpluginpath", {"-platformpluginpath", "/tmp"}, Screen::None, 1, "", noDisplay},
        {"-platformtheme", {"-platformtheme", "gtk3"}, Screen::None, 1, "", noDisplay},
        {"-plugin", {"-plugin", "evdevtablet"}, Screen::None, 1, "", noDisplay},
        {"-qwindowgeometry", {"-qwindowgeometry", "700x400+0+0"}, Screen::None, 1, "", noDisplay},
        {"-qwindowicon", {"-qwindowicon", "kalvora.png"}, Screen::None, 1, "", noDisplay},
        {"-qwindowtitle", {"-qwindowtitle", "Zakat"}, Screen::None, 1, "", noDisplay},
        {"-session", {"-session", "x"}, Screen::None, 1, "", noDisplay},
        {"-style", {"-style", "fusion"}, Screen::None, 1, "", noDisplay},
        {"-style=", {"-style=fusion"}, Screen::None, 1, "", noDisplay},
        {"--style", {"--style", "fusion"}, Screen::None, 1, "", noDisplay},
        {"-stylesheet", {"-stylesheet", "a.qss"}, Screen::None, 1, "", noDisplay},
        {"-stylesheet=", {"-stylesheet=a.qss"}, Screen::None, 1, "", noDisplay},
        // A file Qt reads at start that would hold it, or fill the memory.
        {"-stylesheet /dev/zero",
         {"-stylesheet", "/dev/zero"},
         Screen::None,
         2,
         "",
         Refusal("option '-stylesheet' takes a regular file of at most 1 MiB; '/dev/zero' is "
                 "not one")},
        {"-qmljsdebugger=", {"-qmljsdebugger=port:3768"}, Screen::None, 1, "", noDisplay},
        {"-reverse", {"-reverse"}, Screen::None, 1, "", noDisplay},
        {"-widgetcount", {"-widgetcount"}, Screen::None, 1, "", noDisplay},
        {"-testability", {"-testability"}, Screen::None, 1, "", noDisplay},
        {"-display", {"-display", ":99"}, Screen::None, 1, "", noDisplay},
        {"-geometry", {"-geometry", "700x400"}, Screen::None, 1, "", noDisplay},
        {"-name", {"-name", "gaji"}, Screen::None, 1, "", noDisplay},
        {"-title", {"-title", "Zakat"}, Screen::None, 1, "", noDisplay},
        // Qt's X11 plug-in crashes on a visual the screen lacks.
        {"-visual",
         {"-visual", "0x21"},
         Screen::None,
         2,
         "",
         Refusal("option '-visual' is not supported")},
        {"-nograb", {"-nograb"}, Screen::None, 1, "", noDisplay},
        {"-dograb", {"-dograb"}, Screen::None, 1, "", noDisplay},
        // Qt 6 no longer takes these: with a display too they would be left over.
        {"-sync", {"-sync"}, Screen::None, 2, "", Refusal("unknown option '-sync'")},
        {"-ncols", {"-ncols", "16"}, Screen::None, 2, "", Refusal("unknown option '-ncols'")},
        {"-cmap", {"-cmap"}, Screen::None, 2, "", Refusal("unknown option '-cmap'")},
        {"-dialogs",
         {"-dialogs", "none"},
         Screen::None,
         2,
         "",
         Refusal("unknown option '-dialogs'")},
        {"-fontengine",
         {"-fontengine", "freetype"},
         Screen::None,
         2,
         "",
         Refusal("unknown option '-fontengine'")},
        // Forms Qt would not take.
        {"-platform=",
         {"-platform=offscreen"},
         Screen::None,
         2,
         "",
         Refusal("option '-platform' takes its value as the next argument, not after '='")},
        {"--session=",
         {"--session=x"},
         Screen::None,
         2,
         "",
         Refusal("option '--session' takes its value as the next argument, not after '='")},
        {"-reverse=",
         {"-reverse=yes"},
         Screen::None,
         2,
         "",
         Refusal("option '-reverse' takes no value")},
        {"-style without its value",
         {"-style"},
         Screen::None,
         2,
         "",
         Refusal("option '-style' needs a value")},
    };
    ExpectRuns(rows);
}

// A window system that is not installed is named as such, on a display too: DISPLAY is set, so
// asking for one would not help.
TEST(ProgramCommandLineTest, AWindowSystemThatIsNotInstalledIsNamed) {
    struct Row {
        const char* Name;
        QStringList Arguments;
        const char* Environment;  // QT_QPA_PLATFORM, or null
    };
    const Row rows[] = {
        {"-platform", {"-platform", "garbage"}, nullptr},
        {"--platform with options", {"--platform", "garbage:size=1x1"}, nullptr},
        {"QT_QPA_PLATFORM", {}, "garbage"},
        {"-platform over QT_QPA_PLATFORM", {"-platform", "garbage"}, "xcb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", ":1");
        environment.remove("QT_QPA_PLATFORM");
        if (row.Environment != nullptr) {
            environment.insert("QT_QPA_PLATFORM", row.Environment);
        }
        QTemporaryDir runtimeDirectory;
        environment.insert("XDG_RUNTIME_DIR", runtimeDirectory.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KALVORA_PROGRAM), row.Arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1);
        const std::string err = process.readAllStandardError().toStdString();
        const std::string lead =
            "kalvora: no window system named 'garbage' is installed; choose one of ";
        EXPECT_EQ(err.rfind(lead, 0), 0u) << err;
        for (const char* installed : {"offscreen, ", "xcb"}) {
            EXPECT_NE(err.find(installed, lead.size()), std::string::npos) << err;
        }
        EXPECT_TRUE(err.ends_with(" with -platform\n")) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// Where Qt can start (its offscreen platform, chosen by -platform), each of Qt's general options
// is taken and works. An X11 option last is not taken there: Qt has started by the time the
// program refuses it, which ends the run.
TEST(ProgramCommandLineTest, QtsOptionsWorkWhereQtStarts) {
    QTemporaryDir folder;
    const QString styleSheet = folder.filePath("kalvora.qss");
    QFile file(styleSheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const char* const x11Option = "-nograb";
    const std::string leftOver = Refusal("option '-nograb' does not apply to this window system");
    const QStringList options[] = {
        {},
        {"-platformpluginpath", "/tmp"},
        {"-platformtheme", "qt6ct"},
        {"-plugin", "evdevtablet"},
        {"-qwindowgeometry", "700x400+0+0"},
        {"-qwindowicon", "kalvora.png"},
        {"-qwindowtitle", "Zakat"},
        {"-session", "x"},
        {"-style", "fusion"},
        {"-style=fusion"},
        {"-stylesheet", styleSheet},
        {"--stylesheet=" + styleSheet},
        {"-qmljsdebugger=port:3768"},
        {"-reverse"},
        {"-widgetcount"},
        {"-testability"},
    };
    for (const QStringList& option : options) {
        SCOPED_TRACE(option.join(' ').toStdString());
        const ProgramRun run = RunProgram(
            QStringList{"-platform", "offscreen"} + option + QStringList{x11Option}, Screen::None);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Out.toStdString(), "");
        // Qt may add lines of its own (a plug-in it cannot find, the widget count at the end).
        EXPECT_NE(run.Err.toStdString().find(leftOver), std::string::npos) << run.Err.toStdString();
    }
}

// The desktop finds the menu entry of a running window by the desktop file name the program
// declares: the entry and its icon must be installed under that very name.
TEST(DesktopIdentityTest, QtIsToldTheNameVersionAndTheInstalledEntry) {
    DeclareDesktopIdentity();
    EXPECT_EQ(QCoreApplication::applicationName(), "Kalvora");
    EXPECT_EQ(QCoreApplication::applicationVersion(), KALVORA_EXPECTED_VERSION);

    const QString id = QGuiApplication::desktopFileName();
    EXPECT_EQ(id.toStdString(), kApplicationId);
#ifdef KALVORA_PACKAGING_DIR
    QFile entry(QStringLiteral(KALVORA_PACKAGING_DIR "/") + id + ".desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << entry.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(entry.readAll()).split('\n');
    EXPECT_TRUE(lines.contains("Icon=" + id));
    EXPECT_TRUE(lines.contains("StartupNotify=true"));
    // On X11 the window's class is the application name (WM_CLASS "kalvora", "Kalvora").
    EXPECT_TRUE(lines.contains("StartupWMClass=" + QCoreApplication::applicationName()));
    // A file opened with the program ("Open with", a drop) is its one argument.
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=") + QString::fromUtf8(kProgramCommand) +
                               QStringLiteral(" %f")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=text/csv;")));

    QFile metainfo(QStringLiteral(KALVORA_PACKAGING_DIR "/") + id + ".metainfo.xml");
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly)) << metainfo.fileName().toStdString();
    const QString component = QString::fromUtf8(metainfo.readAll());
    EXPECT_TRUE(component.contains("<id>" + id + "</id>"));
    EXPECT_TRUE(component.contains("<launchable type=\"desktop-id\">" + id + ".desktop<"));
    EXPECT_TRUE(component.contains("<release version=\"" KALVORA_EXPECTED_VERSION "\""));
    EXPECT_TRUE(component.contains("<mediatype>text/csv</mediatype>"));
#endif
}

}  // namespace
}  // namespace kalvora
