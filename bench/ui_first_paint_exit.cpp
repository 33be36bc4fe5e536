// Linked only into the start-up measurement programs, never into the shipped `kalvora`.
// With KALVORA_EXIT_AFTER_FIRST_PAINT set in the environment, the process ends as soon as its
// first top-level window has been painted completely, and prints to stderr its CPU time and
// peak resident memory at that moment:
//     first-paint cpu_us=<user+system microseconds> maxrss_kb=<peak RSS in KiB>
// With KALVORA_FIRST_PAINT_SCREENSHOT naming a file as well, the window as it stands on the
// screen at that moment is saved there (PNG) first, so that two builds can be compared pixel for
// pixel (bench/measure-ui does). The hook registers itself when the QApplication is constructed,
// so the program's own code is untouched; the baseline links the same file, so both sides pay the
// same small cost.

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cstdio>

namespace {

QPointer<QWidget> firstWindow;

void SaveScreenshotIfAsked() {
    const QString path = qEnvironmentVariable("KALVORA_FIRST_PAINT_SCREENSHOT");
    if (path.isEmpty() || firstWindow == nullptr) {
        return;
    }
    firstWindow->screen()->grabWindow(firstWindow->winId()).save(path, "PNG");
}

void ReportAndExit() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpuMicroseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                                      usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::fprintf(stderr, "first-paint cpu_us=%lld maxrss_kb=%ld\n", cpuMicroseconds,
                 usage.ru_maxrss);
    std::fflush(stderr);
    SaveScreenshotIfAsked();  // after the figures: its cost is not measured
    // No teardown: what is measured ends at the first frame.
    _exit(0);
}

class ExitAfterFirstPaint : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window's paint opens the backing-store pass that paints all its children and then
        // flushes the frame; a queued call runs once that pass is over.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            firstWindow = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &ReportAndExit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};

void InstallIfAsked() {
    if (qEnvironmentVariableIsSet("KALVORA_EXIT_AFTER_FIRST_PAINT")) {
        QCoreApplication::instance()->installEventFilter(
            new ExitAfterFirstPaint);  // lives until the process ends
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallIfAsked)
