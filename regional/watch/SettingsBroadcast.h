#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>
#include <memory>

namespace kalvora::regional {

// Calls `onBroadcast` once for each settings-change broadcast of the desktop (WM_SETTINGCHANGE,
// which is WM_WININICHANGE, whatever setting it names), for as long as the returned filter
// lives. The broadcast reaches every top-level window of the program, one after another; the
// call comes as it reaches the first of them, before Qt handles the message there, and not again
// for the others. Null where the desktop has no such broadcast (everywhere but Windows).
// Create it once the QCoreApplication exists.
std::unique_ptr<QAbstractNativeEventFilter> WatchSettingsBroadcast(
    std::function<void()> onBroadcast);

}  // namespace kalvora::regional
