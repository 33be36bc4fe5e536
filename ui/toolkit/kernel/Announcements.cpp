/*
 * Keeps one process-wide announcer and, for each window, queues announcements to run after the
 * current event. Written gathers written controls and schedules AnnounceWritten once per batch;
 * DialogActivated schedules AnnounceCaptions. Both ask Speaker for the focused control, which is
 * none while another modal widget is active or the window is disabled, and pass widgets to the
 * announcer in the form's control order.
 */
#include "ui/toolkit/kernel/Announcements.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit {

namespace {

Announcer& CurrentAnnouncer() {
    // Empty until SetAnnouncer installs one; while it is empty, Speaker returns none and nothing
    // is said.
    static Announcer announcer;
    return announcer;
}

}  // namespace

Announcer SetAnnouncer(Announcer announcer) {
    return std::exchange(CurrentAnnouncer(), std::move(announcer));
}

void Announcements::Written(TControl& control) {
    // Only the first write of a batch records the focus and schedules the announcement; later
    // writes just join the list.
    if (written_.empty()) {
        focusAtFirstWrite_ = form_.ActiveControl();
        // Once the event that wrote it has been handled: the handler's later writes come along.
        QMetaObject::invokeMethod(
            form_.Widget(), [this] { AnnounceWritten(); }, Qt::QueuedConnection);
    }
    // Repeated writes to one control are listed once.
    if (std::find(written_.begin(), written_.end(), &control) == written_.end()) {
        written_.push_back(&control);
    }
}

void Announcements::DialogActivated() {
    QMetaObject::invokeMethod(
        form_.Widget(), [this] { AnnounceCaptions(); }, Qt::QueuedConnection);
}

void Announcements::AnnounceWritten() {
    // Emptied first, so the next write starts a new batch even when this one is not spoken.
    const std::vector<TControl*> written = std::exchange(written_, {});
    TWinControl* focus = Speaker();
    if (focus == nullptr || focus != focusAtFirstWrite_) {
        return;
    }
    std::vector<QWidget*> shown;
    for (const auto& control : form_.Controls()) {
        if (std::find(written.begin(), written.end(), control.get()) != written.end()) {
            shown.push_back(control->Widget());
        }
    }
    CurrentAnnouncer()(*focus->Widget(), shown);
}

void Announcements::AnnounceCaptions() {
    TWinControl* focus = Speaker();
    if (focus == nullptr || !form_.Widget()->isActiveWindow()) {
        return;
    }
    std::vector<QWidget*> shown;
    for (const auto& control : form_.Controls()) {
        // Only visible non-windowed controls count, which are the captions rather than the
        // focusable controls.
        if (!control->IsWindowed() && control->Widget()->isVisible()) {
            shown.push_back(control->Widget());
        }
    }
    CurrentAnnouncer()(*focus->Widget(), shown);
}

TWinControl* Announcements::Speaker() const {
    // A box of Qt's blocks the window; the system's message box (the error report on Windows)
    // disables it.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!CurrentAnnouncer() || (modal != nullptr && modal != form_.Widget()) ||
        !form_.Widget()->isEnabled()) {
        return nullptr;
    }
    return form_.ActiveControl();
}

}  // namespace kalvora::toolkit
