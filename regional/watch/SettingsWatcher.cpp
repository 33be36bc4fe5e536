/*
 * Connects the platform watchers to the worksheet's separators: each watcher triggers
 * ReloadNumberSeparators. Qt's application-wide LocaleChange does the same, but only where no
 * settings broadcast is watched.
 */
#include "regional/watch/SettingsWatcher.h"

#include <QCoreApplication>
#include <QEvent>

#include "regional/watch/DesktopFormatsWatcher.h"
#include "regional/watch/SettingsBroadcast.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora::regional {

// Either watcher may come back null; a null member then simply watches nothing.
SettingsWatcher::SettingsWatcher()
    : desktopFormats_(WatchDesktopFormats([] { ReloadNumberSeparators(); })),
      settingsBroadcast_(WatchSettingsBroadcast([] { ReloadNumberSeparators(); })) {
    // Where the broadcast is watched, Qt's locale change after it would be a second reload.
    if (settingsBroadcast_ == nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
    }
}

SettingsWatcher::~SettingsWatcher() {
    // The watcher may outlive the application object, so the filter is removed only if one still
    // exists.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

bool SettingsWatcher::eventFilter(QObject* watched, QEvent* event) {
    // Widgets receive their own LocaleChange as well; checking `watched` keeps it to one reload
    // per change. Returning false lets Qt deliver the event as usual.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange) {
        ReloadNumberSeparators();
    }
    return false;
}

}  // namespace kalvora::regional
