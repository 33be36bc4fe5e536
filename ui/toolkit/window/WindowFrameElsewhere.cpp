// Window systems whose frames only Qt knows: nothing is announced or reported here.
#include "ui/toolkit/window/WindowFrame.h"

namespace kalvora::toolkit {

std::optional<QMargins> AnnouncedFrame(QWidget&) {
    return std::nullopt;
}

bool FrameKnownOnlyOnScreen(QWidget&) {
    return false;
}

std::unique_ptr<QObject> WatchReportedFrame(QWidget&, std::function<void(QMargins)>) {
    return nullptr;
}

}  // namespace kalvora::toolkit
