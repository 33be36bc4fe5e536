// The program as a user starts it on Plasma, whatever lies where Plasma keeps its Formats
// setting: its main window comes up. A FIFO there once held the start for good, and a link to
// /dev/zero fed it without end.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace kalvora::testing {
namespace {

// Bound for a start on a loaded machine (tests run in parallel).
constexpr int kStartMs = 60000;

// A mapped top-level window of the process, titled as the main window is.
bool ShowsItsWindow(const QProcess& program) {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {"search", "--all", "--onlyvisible", "--pid", QString::number(program.processId()),
                  "--name", "^Kalvora$"});
    return search.waitForFinished(kStartMs) && search.exitStatus() == QProcess::NormalExit &&
           search.exitCode() == 0;
}

TEST(ProgramStartTest, PlasmasSettingsFileNeverHoldsTheWindow) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        GTEST_SKIP() << "No X display (tools/test provides one).";
    }
    struct Row {
        const char* Name;
        std::function<bool(const QString& path)> Make;
    };
    const Row rows[] = {
        {"a regular file",
         [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) &&
                    file.write("[Formats]\nLC_NUMERIC=id_ID.UTF-8\n") > 0;
         }},
        {"a FIFO with no writer",
         [](const QString& path) { return mkfifo(QFile::encodeName(path), 0600) == 0; }},
        {"a link to /dev/zero",
         [](const QString& path) { return symlink("/dev/zero", QFile::encodeName(path)) == 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(".config"));
        ASSERT_TRUE(row.Make(home.filePath(".config/plasma-localerc")));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.remove("XDG_CONFIG_HOME");
        environment.insert("XDG_CURRENT_DESKTOP", "KDE");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KALVORA_PROGRAM));
        ASSERT_TRUE(program.waitForStarted(kStartMs)) << program.errorString().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsItsWindow(program); }, kStartMs))
            << "no main window";
        program.terminate();
        if (!program.waitForFinished(kStartMs)) {
            program.kill();
            program.waitForFinished();
        }
    }
}

}  // namespace
}  // namespace kalvora::testing
