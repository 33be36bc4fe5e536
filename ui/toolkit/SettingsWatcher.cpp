/*
 * Calls back on changed regional settings, from either a locale change on the application object
 * or the desktop-format watcher; both paths go through Changed, which runs the callback guarded.
 */
#include "ui/toolkit/SettingsWatcher.h"

#include <QCoreApplication>
#include <QEvent>

#include "ui/toolkit/DesktopFormats.h"
#include "ui/toolkit/ErrorGuard.h"

namespace kalvora::toolkit {

SettingsWatcher::SettingsWatcher(std::function<void()> onChange)
    : onChange_(std::move(onChange)), desktopFormats_(WatchDesktopFormats([this] { Changed(); })) {
    QCoreApplication::instance()->installEventFilter(this);
}

SettingsWatcher::~SettingsWatcher() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool SettingsWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
        Changed();
    }
    return false;
}

void SettingsWatcher::Changed() {
    if (onChange_) {
        RunGuarded(onChange_);
    }
}

}  // namespace kalvora::toolkit
