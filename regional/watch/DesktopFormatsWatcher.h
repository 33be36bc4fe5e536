#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace kalvora::regional {

// Calls `onChange` each time the running desktop announces a change of its Formats setting, for
// as long as the returned object lives. Null where there is nothing to watch (on other desktops,
// and on Windows and macOS, which announce changed settings in their own way).
std::unique_ptr<QObject> WatchDesktopFormats(std::function<void()> onChange);

}  // namespace kalvora::regional
