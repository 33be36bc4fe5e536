#include "ui/desktop/WindowSystemStart.h"

#include <QGuiApplication>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Identity.h"

namespace kalvora {

namespace {

// A message as Qt gave it; the context's texts are copied, since they need not outlive the call.
struct HeldMessage {
    QtMsgType Type;
    std::string File;
    int Line;
    std::string Function;
    std::string Category;
    QString Text;
};

struct Watch {
    std::mutex Lock;
    bool Active = false;
    QtMessageHandler Previous = nullptr;
    std::vector<HeldMessage> Held;
    // The window systems asked for, by -platform or QT_QPA_PLATFORM, as Qt reads them: names
    // separated by ";", each with ":options" after it; empty for Qt's default.
    std::string Asked;
};

Watch& TheWatch() {
    static Watch watch;
    return watch;
}

constexpr int kNoDisplay = 1;

void Report(const std::string& problem) {
    const std::string line = std::string(kProgramCommand) + ": " + problem + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void ReportNoDisplay() {
    Report(
        "cannot open a display; set DISPLAY or WAYLAND_DISPLAY, or choose a window system with "
        "-platform");
}

// Qt's fatal message ends with the plug-ins it has: "Available platform plugins are: eglfs,
// linuxfb, ..., xcb.". None of the window systems asked for among them: the name is wrong, and no
// display would help. Otherwise one was loaded and could not start: no display.
void ReportFailedStart(const QString& fatalMessage, const std::string& asked) {
    const QString lead = QStringLiteral("Available platform plugins are: ");
    const qsizetype start = fatalMessage.lastIndexOf(lead);
    if (start < 0 || asked.empty()) {
        ReportNoDisplay();
        return;
    }
    QString list = fatalMessage.mid(start + lead.size()).trimmed();
    if (list.endsWith(u'.')) {
        list.chop(1);
    }
    QStringList installed = list.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    installed.sort();
    const QStringList names = QString::fromLocal8Bit(asked).split(u';', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (installed.contains(name.section(u':', 0, 0))) {
            ReportNoDisplay();
            return;
        }
    }
    const QString first = names.isEmpty() ? QString() : names.first().section(u':', 0, 0);
    Report("no window system named '" + first.toStdString() + "' is installed; choose one of " +
           installed.join(QStringLiteral(", ")).toStdString() + " with -platform");
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        ReportFailedStart(text, TheWatch().Asked);
        // Qt is half started: nothing of it may run any more, not even its destructors.
        std::_Exit(kNoDisplay);
    }
    const auto copy = [](const char* text) { return text != nullptr ? std::string(text) : ""; };
    Watch& watch = TheWatch();
    const std::lock_guard lock(watch.Lock);
    watch.Held.push_back({type, copy(context.file), context.line, copy(context.function),
                          copy(context.category), text});
}

}  // namespace

WindowSystemStart::WindowSystemStart(int argc, const char* const* argv) {
    Watch& watch = TheWatch();
    const std::lock_guard lock(watch.Lock);
    watch.Active = true;
    watch.Previous = qInstallMessageHandler(HoldOrEnd);
    // As Qt chooses: the environment, then the last -platform (or --platform) on the command line.
    if (const char* environment = std::getenv("QT_QPA_PLATFORM")) {
        watch.Asked = environment;
    }
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") {
            watch.Asked = argv[++i];
        }
    }
}

WindowSystemStart::~WindowSystemStart() {
    EndWatch(true);
}

void WindowSystemStart::Started() {
    if (QGuiApplication::primaryScreen() != nullptr) {
        EndWatch(true);
        return;
    }
    // Qt's own lines on the missing screen would only repeat the one line; a window system
    // without a screen is left as on Qt's fatal failure, without its teardown.
    EndWatch(false);
    ReportNoDisplay();
    std::_Exit(kNoDisplay);
}

void WindowSystemStart::EndWatch(bool passOnHeld) {
    Watch& watch = TheWatch();
    std::vector<HeldMessage> held;
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(watch.Lock);
        if (!watch.Active) {
            return;
        }
        watch.Active = false;
        previous = watch.Previous;
        held.swap(watch.Held);
        qInstallMessageHandler(previous);
    }
    if (!passOnHeld) {
        return;
    }
    const auto pointer = [](const std::string& text) {
        return text.empty() ? nullptr : text.c_str();
    };
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(pointer(message.File), message.Line,
                                         pointer(message.Function), pointer(message.Category));
        if (previous != nullptr) {
            previous(message.Type, context, message.Text);
        } else {
            std::fputs(qPrintable(qFormatLogMessage(message.Type, context, message.Text) + '\n'),
                       stderr);
        }
    }
}

}  // namespace kalvora
