// Linked only into the start-up measurement programs, never into the shipped `kalvora`.
// With KALVORA_EXIT_AFTER_FIRST_PAINT set in the environment, the process ends as soon as its
// first top-level window has been painted completely, and prints to stderr its CPU time and
// peak resident memory at that moment:
//     first-paint cpu_us=<user+system microseconds> maxrss_kb=<peak RSS in KiB>
// The hook registers itself when the QApplication is constructed, so the program's own code
// is untouched; the baseline links the same file, so both sides pay the same small cost.

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>

namespace {

void ReportAndExit() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpuMicroseconds = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                                      usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::fprintf(stderr, "first-paint cpu_us=%lld maxrss_kb=%ld\n", cpuMicroseconds,
                 usage.ru_maxrss);
    std::fflush(stderr);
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
