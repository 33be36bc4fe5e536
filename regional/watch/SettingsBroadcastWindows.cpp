// Windows' settings broadcast, seen by a native event filter: Qt passes every message of its
// windows through the filters before it handles the message itself.

#include "base/WindowsApi.h"

#include <QByteArray>
#include <QCoreApplication>
#include <set>

#include "regional/watch/SettingsBroadcast.h"

namespace kalvora::regional {

namespace {

// The other top-level windows of this thread that Qt's window procedure serves: those that the
// broadcast will reach after `first`.
std::set<HWND> QtWindowsBesides(HWND first) {
    struct Search {
        HWND First;
        LONG_PTR Procedure;
        std::set<HWND> Found;
    } search{first, GetWindowLongPtrW(first, GWLP_WNDPROC), {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM context) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(context);
            if (window != search.First &&
                GetWindowLongPtrW(window, GWLP_WNDPROC) == search.Procedure) {
                search.Found.insert(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// A broadcast is sent to the top-level windows one at a time, each at most once, so a message
// to a window that this broadcast has not reached yet belongs to it; a message to any other
// window starts the next broadcast.
class SettingsBroadcastFilter : public QAbstractNativeEventFilter {
  public:
    explicit SettingsBroadcastFilter(std::function<void()> onBroadcast)
        : onBroadcast_(std::move(onBroadcast)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~SettingsBroadcastFilter() override {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            application->removeNativeEventFilter(this);
        }
    }
    SettingsBroadcastFilter(const SettingsBroadcastFilter&) = delete;
    SettingsBroadcastFilter& operator=(const SettingsBroadcastFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") {
            return false;
        }
        const MSG& received = *static_cast<const MSG*>(message);
        if (received.message != WM_SETTINGCHANGE ||
            GetAncestor(received.hwnd, GA_PARENT) != GetDesktopWindow()) {
            return false;
        }
        if (notReached_.erase(received.hwnd) == 0) {
            notReached_ = QtWindowsBesides(received.hwnd);
            // The thread's locale follows the user's default again, as at start.
            SetThreadLocale(LOCALE_USER_DEFAULT);
            onBroadcast_();
        }
        return false;  // Qt handles the message as well
    }

  private:
    std::function<void()> onBroadcast_;
    std::set<HWND> notReached_;  // by the latest broadcast
};

}  // namespace

std::unique_ptr<QAbstractNativeEventFilter> WatchSettingsBroadcast(
    std::function<void()> onBroadcast) {
    return std::make_unique<SettingsBroadcastFilter>(std::move(onBroadcast));
}

}  // namespace kalvora::regional
