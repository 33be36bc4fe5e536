// Window systems that bring a modal window forward themselves: nothing to watch.
#include "ui/toolkit/window/WindowReach.h"

namespace kalvora::toolkit {

std::unique_ptr<QObject> WatchWindowsReached(std::function<void(QWidget&)>) {
    return nullptr;
}

}  // namespace kalvora::toolkit
