#include "tests/ui/x11/StandInWindowManager.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace kalvora::testing::x11 {

namespace {

// Bound for the program to handle what it was sent; generous for a loaded machine.
constexpr int kProgramMs = 30000;

constexpr uint32_t kIconicState = 3;  // ICCCM's WM_STATE

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_window_t IdOf(const QWidget& window) {
    return static_cast<xcb_window_t>(window.winId());
}

// Sees, among the events the program handles, a change of one property of one window.
class PropertyChangeSeen : public QAbstractNativeEventFilter {
  public:
    PropertyChangeSeen(xcb_window_t window, xcb_atom_t property)
        : window_(window), property_(property) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PropertyChangeSeen() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t") {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (notify->window == window_ && notify->atom == property_) {
                    time_ = notify->time;
                }
            }
        }
        return false;
    }

    // The server's time of the change, once seen.
    std::optional<xcb_timestamp_t> Time() const { return time_; }

  private:
    xcb_window_t window_;
    xcb_atom_t property_;
    std::optional<xcb_timestamp_t> time_;
};

}  // namespace

StandInWindowManager::StandInWindowManager() : connection_(xcb_connect(nullptr, nullptr)) {
    if (Connected()) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
}

StandInWindowManager::~StandInWindowManager() {
    if (check_ != XCB_WINDOW_NONE) {
        xcb_delete_property(connection_, root_, Atom("_NET_SUPPORTING_WM_CHECK"));
        xcb_delete_property(connection_, root_, Atom("_NET_SUPPORTED"));
        xcb_destroy_window(connection_, check_);
        xcb_flush(connection_);
    }
    xcb_disconnect(connection_);
}

bool StandInWindowManager::Connected() const {
    return xcb_connection_has_error(connection_) == 0;
}

xcb_atom_t StandInWindowManager::Atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void StandInWindowManager::ChangeProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                          const uint32_t* values, uint32_t count) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, 32, count,
                        values);
    xcb_flush(connection_);
}

void StandInWindowManager::AnnounceFramesReportedOnceMapped() {
    // The check window names itself, and the root window names it (EWMH).
    check_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, check_, root_, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t checkAtom = Atom("_NET_SUPPORTING_WM_CHECK");
    ChangeProperty(check_, checkAtom, XCB_ATOM_WINDOW, &check_, 1);
    const xcb_atom_t supported[] = {checkAtom, Atom("_NET_FRAME_EXTENTS")};
    ChangeProperty(root_, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, supported, 2);
    ChangeProperty(root_, checkAtom, XCB_ATOM_WINDOW, &check_, 1);
}

void StandInWindowManager::Move(const QWidget& window, QPoint topLeft) {
    const uint32_t position[] = {static_cast<uint32_t>(topLeft.x()),
                                 static_cast<uint32_t>(topLeft.y())};
    xcb_configure_window(connection_, IdOf(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         position);
    xcb_flush(connection_);
}

void StandInWindowManager::ReportFrame(const QWidget& window, QMargins frame) {
    // left, right, top, bottom
    const uint32_t extents[] = {
        static_cast<uint32_t>(frame.left()), static_cast<uint32_t>(frame.right()),
        static_cast<uint32_t>(frame.top()), static_cast<uint32_t>(frame.bottom())};
    ChangeProperty(IdOf(window), Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, extents, 4);
}

void StandInWindowManager::Iconify(const QWidget& window) {
    const xcb_atom_t wmState = Atom("WM_STATE");
    const uint32_t state[] = {kIconicState, XCB_WINDOW_NONE};  // state, icon window
    ChangeProperty(IdOf(window), wmState, wmState, state, 2);
    xcb_unmap_window(connection_, IdOf(window));
    xcb_flush(connection_);
}

std::optional<xcb_timestamp_t> StandInWindowManager::MarkSeenByProgram(const QWidget& window) {
    const xcb_atom_t mark = Atom("_KALVORA_TEST_MARK");
    PropertyChangeSeen seen(IdOf(window), mark);
    const uint32_t value = 1;
    ChangeProperty(IdOf(window), mark, XCB_ATOM_CARDINAL, &value, 1);
    if (!QTest::qWaitFor([&] { return seen.Time().has_value(); }, kProgramMs)) {
        return std::nullopt;
    }
    return seen.Time();
}

bool StandInWindowManager::GiveFocus(const QWidget& window) {
    // At a time the program knows: the server ignores a request for the focus that bears a time
    // earlier than the last change of focus, and the program asks with the last time it saw.
    const std::optional<xcb_timestamp_t> time = MarkSeenByProgram(window);
    if (!time) {
        return false;
    }
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, IdOf(window), *time);
    xcb_flush(connection_);
    return true;
}

bool StandInWindowManager::SyncWithProgram(const QWidget& window) {
    // The server sends the program the events of one client's requests in their order: once
    // the program has seen a mark set after them, it has handled everything they caused.
    if (!MarkSeenByProgram(window)) {
        return false;
    }
    QCoreApplication::sendPostedEvents();
    return true;
}

}  // namespace kalvora::testing::x11
