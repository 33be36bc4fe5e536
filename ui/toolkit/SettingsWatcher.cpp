#include "ui/toolkit/SettingsWatcher.h"

#include <QCoreApplication>
#include <QEvent>

#include "ui/toolkit/ErrorGuard.h"

namespace kalvora::toolkit {

SettingsWatcher::SettingsWatcher(std::function<void()> onChange) : onChange_(std::move(onChange)) {
    QCoreApplication::instance()->installEventFilter(this);
}

SettingsWatcher::~SettingsWatcher() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool SettingsWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange &&
        onChange_) {
        RunGuarded(onChange_);
    }
    return false;
}

}  // namespace kalvora::toolkit
