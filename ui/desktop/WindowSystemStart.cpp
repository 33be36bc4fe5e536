#include "ui/desktop/WindowSystemStart.h"

#include <QGuiApplication>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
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
};

Watch& TheWatch() {
    static Watch watch;
    return watch;
}

constexpr int kNoDisplay = 1;

void ReportNoDisplay() {
    const std::string line =
        std::string(kProgramCommand) +
        ": cannot open a display; set DISPLAY or WAYLAND_DISPLAY, or choose a window system with "
        "-platform\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        ReportNoDisplay();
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

WindowSystemStart::WindowSystemStart() {
    Watch& watch = TheWatch();
    const std::lock_guard lock(watch.Lock);
    watch.Active = true;
    watch.Previous = qInstallMessageHandler(HoldOrEnd);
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
