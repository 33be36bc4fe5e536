// Systems without a Linux desktop: no desktop Formats setting to read or watch. Windows and macOS
// announce changed regional settings through Qt's LocaleChange.

#include "ui/toolkit/DesktopFormats.h"
#include "ui/toolkit/GnomeRegion.h"

namespace kalvora::toolkit {

std::string GnomeRegion() {
    return {};
}

std::unique_ptr<QObject> WatchDesktopFormats(std::function<void()>) {
    return nullptr;
}

}  // namespace kalvora::toolkit
