// Systems without a Linux desktop: no desktop Formats setting to watch. Windows announces changed
// regional settings with its settings broadcast, macOS through Qt's LocaleChange.
#include "regional/watch/DesktopFormatsWatcher.h"

namespace kalvora::regional {

std::unique_ptr<QObject> WatchDesktopFormats(std::function<void()>) {
    return nullptr;
}

}  // namespace kalvora::regional
