// Systems without a Linux desktop: no desktop Formats setting to watch. Windows and macOS
// announce changed regional settings through Qt's LocaleChange.
#include "regional/watch/DesktopFormatsWatcher.h"

namespace kalvora::regional {

std::unique_ptr<QObject> WatchDesktopFormats(std::function<void()>) {
    return nullptr;
}

}  // namespace kalvora::regional
