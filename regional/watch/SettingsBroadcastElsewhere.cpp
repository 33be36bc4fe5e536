// Systems without Windows' settings broadcast.
#include "regional/watch/SettingsBroadcast.h"

namespace kalvora::regional {

std::unique_ptr<QAbstractNativeEventFilter> WatchSettingsBroadcast(std::function<void()>) {
    return nullptr;
}

}  // namespace kalvora::regional
