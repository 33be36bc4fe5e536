#include "ui/payroll/SlicedWork.h"

#include <QElapsedTimer>
#include <QTimer>
#include <exception>

#include "ui/payroll/ProgressBox.h"
#include "ui/toolkit/boxes/ModalBox.h"

namespace kalvora::payroll {

namespace {

// Work that ends within this shows no box.
constexpr qint64 kQuietMilliseconds = 500;
// Slices run back to back for this long before the window system's events are handled: the box
// answers a key or a click within about this time.
constexpr qint64 kBusyMilliseconds = 25;

// Runs slices for up to `milliseconds`; returns whether work remains.
bool AdvanceFor(SlicedWork& work, qint64 milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (work.Advance()) {
        if (clock.elapsed() >= milliseconds) {
            return true;
        }
    }
    return false;
}

}  // namespace

WorkEnd DoInSlices(SlicedWork& work, const QString& caption) {
    // Nothing is on the screen meanwhile, so nothing waits for events.
    if (!AdvanceFor(work, kQuietMilliseconds)) {
        return WorkEnd::Finished;
    }

    ProgressBox box(caption);
    box.SetProgress(work.Done());
    std::exception_ptr failure;
    QTimer slices;
    slices.setInterval(0);
    QObject::connect(&slices, &QTimer::timeout, &box, [&] {
        try {
            const bool remains = AdvanceFor(work, kBusyMilliseconds);
            box.SetProgress(work.Done());
            if (!remains) {
                slices.stop();
                box.accept();
            }
        } catch (...) {
            failure = std::current_exception();
            slices.stop();
            box.accept();
        }
    });
    slices.start();
    const int answer = toolkit::RunModalBox(box);
    slices.stop();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return answer == QDialog::Accepted ? WorkEnd::Finished : WorkEnd::Canceled;
}

}  // namespace kalvora::payroll
