// The user reaching for a window, as the X server reports it: core ButtonPress events, or the
// device events of the X Input Extension 2 (which Qt asks for when the server has it), and
// FocusIn. Each names the window it happened to; for our top-level widgets that is their own
// native window, since their children draw into it.
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "ui/toolkit/window/WindowReach.h"
#include "ui/toolkit/window/X11Connection.h"

namespace kalvora::toolkit {

namespace {

// X Input 2 event types (XI2.h) that mean a press: a mouse button, a finger on a touch screen.
constexpr uint16_t kXIButtonPress = 4;
constexpr uint16_t kXITouchBegin = 18;
// Every XI2 device event (xXIDeviceEvent, XI2proto.h) names its event window at this offset.
constexpr std::size_t kXIDeviceEventWindowOffset = 24;

// The major opcode of the X Input Extension on the server; nothing when it has none.
std::optional<uint8_t> InputExtensionOpcode(xcb_connection_t* connection) {
    static constexpr char kName[] = "XInputExtension";
    x11::Reply<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr));
    return reply && reply->present != 0 ? std::optional(reply->major_opcode) : std::nullopt;
}

// The window that a press or a focus arrival happened to; nothing for any other event.
std::optional<xcb_window_t> ReachedWindow(const xcb_generic_event_t& event,
                                          std::optional<uint8_t> inputExtension) {
    switch (event.response_type & 0x7f) {
        case XCB_BUTTON_PRESS:
            return reinterpret_cast<const xcb_button_press_event_t&>(event).event;
        case XCB_FOCUS_IN: {
            const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
            // Not the focus passing within the window, nor the pointer's own focus, nor the
            // end of a keyboard grab: the window itself was given the focus.
            if (focus.mode == XCB_NOTIFY_MODE_GRAB || focus.mode == XCB_NOTIFY_MODE_UNGRAB ||
                focus.detail == XCB_NOTIFY_DETAIL_INFERIOR ||
                focus.detail == XCB_NOTIFY_DETAIL_POINTER) {
                return std::nullopt;
            }
            return focus.event;
        }
        case XCB_GE_GENERIC: {
            const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
            if (!inputExtension || generic.extension != *inputExtension ||
                (generic.event_type != kXIButtonPress && generic.event_type != kXITouchBegin)) {
                return std::nullopt;
            }
            xcb_window_t window;
            std::memcpy(&window, reinterpret_cast<const char*>(&event) + kXIDeviceEventWindowOffset,
                        sizeof window);
            return window;
        }
        default:
            return std::nullopt;
    }
}

// The top-level widget whose native window this is, if any.
QWidget* TopLevelOf(xcb_window_t window) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->internalWinId() == window) {
            return widget;
        }
    }
    return nullptr;
}

class ReachWatch : public QObject, public QAbstractNativeEventFilter {
  public:
    ReachWatch(xcb_connection_t* connection, std::function<void(QWidget&)> reached)
        : inputExtension_(InputExtensionOpcode(connection)), reached_(std::move(reached)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ReachWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const std::optional<xcb_window_t> window =
            ReachedWindow(*static_cast<const xcb_generic_event_t*>(message), inputExtension_);
        if (QWidget* widget = window ? TopLevelOf(*window) : nullptr) {
            // Out of Qt's event processing: the callback may show, raise and activate windows.
            QMetaObject::invokeMethod(
                this,
                [this, reached = QPointer<QWidget>(widget)] {
                    if (reached != nullptr) {
                        reached_(*reached);
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::optional<uint8_t> inputExtension_;
    std::function<void(QWidget&)> reached_;
};

}  // namespace

std::unique_ptr<QObject> WatchWindowsReached(std::function<void(QWidget&)> reached) {
    xcb_connection_t* connection = x11::QtConnection();
    if (connection == nullptr) {
        return nullptr;
    }
    return std::make_unique<ReachWatch>(connection, std::move(reached));
}

}  // namespace kalvora::toolkit
