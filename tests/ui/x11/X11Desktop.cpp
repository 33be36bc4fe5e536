/*
 * Reads what the X server and its window manager report about Qt widgets, straight over the XCB
 * connection Qt uses, and acts as a user would through EWMH client messages and the xdotool
 * program. Replies are held in Reply so they are freed with std::free. Property reads go through
 * Values and AtomNames, and window manager requests go through SendToRoot. FrameOfId turns frame
 * extents, client geometry and root origin into the outer frame, and SyncWithWindowManager and
 * MapRecorder both rely on it. MapRecorder needs a QCoreApplication instance for its whole
 * lifetime, since it registers and unregisters itself there as a native event filter.
 */
#include "tests/ui/x11/X11Desktop.h"

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace kalvora::testing::x11 {

namespace {

// XCB allocates replies with malloc, so the caller must release them with free rather than delete;
// Reply does that when it goes out of scope.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

// Each call makes a server round trip with no caching, and only_if_exists 0 creates the atom if it
// is new; a failed reply yields XCB_ATOM_NONE.
xcb_atom_t Atom(std::string_view name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        Connection(),
        xcb_intern_atom(Connection(), 0, static_cast<uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The frame is the client's root origin moved out by the left and top extents, with its size grown
// by both sides; client at 100,80 sized 300x200 with extents 1,1,24,1 gives 99,56 302x225. Nothing
// is returned until the window manager has set _NET_FRAME_EXTENTS.
std::optional<QRect> FrameOfId(xcb_window_t id) {
    xcb_connection_t* connection = Connection();
    Reply<xcb_get_property_reply_t> extents(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, id, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, Root(), 0, 0), nullptr));
    // The value length is in bytes, so 16 means exactly four 32-bit extents.
    if (!extents || !geometry || !origin || extents->format != 32 ||
        xcb_get_property_value_length(extents.get()) != 16) {
        return std::nullopt;
    }
    // left, right, top, bottom
    const auto* frame = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
    const int left = static_cast<int>(frame[0]);
    const int right = static_cast<int>(frame[1]);
    const int top = static_cast<int>(frame[2]);
    const int bottom = static_cast<int>(frame[3]);
    return QRect(origin->dst_x - left, origin->dst_y - top, geometry->width + left + right,
                 geometry->height + top + bottom);
}

// EWMH requests reach the window manager as 32-bit client messages about the window sent to the
// root with the substructure masks; data slots not given stay zero from the value initialization,
// and the flush sends the message at once.
void SendToRoot(xcb_window_t window, xcb_atom_t type, std::initializer_list<uint32_t> data) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    int i = 0;
    for (uint32_t value : data) {
        message.data.data32[i++] = value;
    }
    xcb_send_event(Connection(), 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(Connection());
}

constexpr uint32_t kSourcePager = 2;  // EWMH source indication: a pager, i.e. the user

// The 32-bit values of a property of the window.
std::vector<uint32_t> Values(xcb_window_t window, std::string_view property, xcb_atom_t type) {
    // The length argument counts 4-byte units, so up to 4096 values are read; a missing property
    // or a format other than 32 gives an empty vector.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection(), xcb_get_property(Connection(), 0, window, Atom(property), type, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, hence the division by 4 to count values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

QString Id(const QWidget& window) {
    return QString::number(window.winId());
}

}  // namespace

std::optional<QRect> FrameOf(const QWidget& window) {
    return FrameOfId(static_cast<xcb_window_t>(window.winId()));
}

QSize ClientSizeOf(const QWidget& window) {
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(
        Connection(), xcb_get_geometry(Connection(), static_cast<xcb_window_t>(window.winId())),
        nullptr));
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

QStringList AtomNames(const QWidget& window, const char* property) {
    xcb_connection_t* connection = Connection();
    // Up to 1024 atoms are read, then each name takes its own round trip; atoms whose name lookup
    // fails are left out of the list.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), Atom(property),
                         XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    QStringList names;
    if (!reply || reply->format != 32) {
        return names;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        Reply<xcb_get_atom_name_reply_t> name(
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr));
        if (name) {
            names << QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                         xcb_get_atom_name_name_length(name.get()));
        }
    }
    return names;
}

void RequestMaximized(const QWidget& window, bool maximized) {
    // _NET_WM_STATE data: action 1 adds and 0 removes, then both maximize atoms, then the source
    // indication.
    SendToRoot(static_cast<xcb_window_t>(window.winId()), Atom("_NET_WM_STATE"),
               {maximized ? 1u : 0u, Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), kSourcePager});
}

bool AnnouncesFrames() {
    // The request is only worth relying on when the root's _NET_SUPPORTED lists it.
    const std::vector<uint32_t> supported = Values(Root(), "_NET_SUPPORTED", XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), Atom("_NET_REQUEST_FRAME_EXTENTS")) !=
           supported.end();
}

bool Iconic(const QWidget& window) {
    constexpr uint32_t kIconicState = 3;
    // The first value of WM_STATE is the ICCCM state, where 3 is Iconic; an absent property counts
    // as not iconic.
    const std::vector<uint32_t> state =
        Values(static_cast<xcb_window_t>(window.winId()), "WM_STATE", Atom("WM_STATE"));
    return !state.empty() && state[0] == kIconicState;
}

std::uint32_t ActiveWindowId() {
    // 0 stands for no active window, including when the property is absent.
    const std::vector<uint32_t> active = Values(Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return active.empty() ? 0 : active[0];
}

bool IsActive(const QWidget& window) {
    return ActiveWindowId() == static_cast<std::uint32_t>(window.winId());
}

bool StackedAbove(const QWidget& upper, const QWidget& lower) {
    // The stacking list runs bottom to top, so a later position is higher; false when either
    // window is not listed.
    const std::vector<uint32_t> stack =
        Values(Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const auto upperAt = std::find(stack.begin(), stack.end(), upper.winId());
    const auto lowerAt = std::find(stack.begin(), stack.end(), lower.winId());
    return upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
}

std::uint32_t TransientFor(const QWidget& window) {
    const std::vector<uint32_t> owner =
        Values(static_cast<xcb_window_t>(window.winId()), "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
    return owner.empty() ? 0 : owner[0];
}

bool Minimize(const QWidget& window) {
    return Xdotool({"windowminimize", Id(window)});
}

bool Activate(const QWidget& window) {
    return Xdotool({"windowactivate", Id(window)});
}

bool ClickAt(QPoint rootPoint) {
    return Xdotool({"mousemove", QString::number(rootPoint.x()), QString::number(rootPoint.y()),
                    "click", "1"});
}

void RequestResizeDrag(const QWidget& window, QPoint rootPoint) {
    constexpr uint32_t kSizeBottomRight = 4;
    // _NET_WM_MOVERESIZE data: root x and y, direction 4 for the bottom-right corner, button 1,
    // then the source indication.
    SendToRoot(static_cast<xcb_window_t>(window.winId()), Atom("_NET_WM_MOVERESIZE"),
               {static_cast<uint32_t>(rootPoint.x()), static_cast<uint32_t>(rootPoint.y()),
                kSizeBottomRight, 1, kSourcePager});
}

// The probe gets a server window from winId() without being mapped. The window manager answers the
// extents request by setting _NET_FRAME_EXTENTS on it, and since it handles requests in order,
// every earlier one is done by then. Waits at most 30 seconds.
bool SyncWithWindowManager() {
    QWidget probe;  // never shown
    const auto id = static_cast<xcb_window_t>(probe.winId());
    SendToRoot(id, Atom("_NET_REQUEST_FRAME_EXTENTS"), {});
    return QTest::qWaitFor([id] { return FrameOfId(id).has_value(); }, 30000);
}

bool ButtonHeld() {
    Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(Connection(), xcb_query_pointer(Connection(), Root()), nullptr));
    // The pointer mask carries the button 1 bit while that button is down.
    return pointer && (pointer->mask & XCB_KEY_BUT_MASK_BUTTON_1) != 0;
}

bool Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // False on a 60-second timeout, a crash, a nonzero exit or a failed start.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Each of the five moves is by / 5 in integer division, so remainders are dropped: by 103,0 moves
// 100 pixels. The release runs even after a failed step, so button 1 is not left down.
bool Drag(QPoint from, QPoint by) {
    constexpr int kMoves = 5;
    bool ok = Xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())}) &&
              Xdotool({"mousedown", "1"});
    for (int i = 0; i < kMoves; ++i) {
        ok = ok && Xdotool({"mousemove_relative", "--", QString::number(by.x() / kMoves),
                            QString::number(by.y() / kMoves)});
    }
    return Xdotool({"mouseup", "1"}) && ok;
}

MapRecorder::MapRecorder() {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

MapRecorder::~MapRecorder() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Masking with 0x7f drops the bit marking events sent with SendEvent. Only the first map of a
// window records its frame, and later maps keep that record. Returning false lets Qt handle every
// event as well.
bool MapRecorder::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type == "xcb_generic_event_t") {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const xcb_window_t id = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
            if (!first_.contains(id)) {
                first_[id] = FrameOfId(id);
            }
        } else if ((event->response_type & 0x7f) == XCB_UNMAP_NOTIFY) {
            ++unmaps_[reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window];
        }
    }
    return false;
}

std::optional<QRect> MapRecorder::FirstFrame(const QWidget& window) const {
    const auto found = first_.find(static_cast<std::uint32_t>(window.winId()));
    // Nothing is returned both for a window never mapped and for one mapped before it had a frame.
    return found != first_.end() ? found->second : std::nullopt;
}

int MapRecorder::Unmaps(const QWidget& window) const {
    const auto found = unmaps_.find(static_cast<std::uint32_t>(window.winId()));
    return found != unmaps_.end() ? found->second : 0;
}

}  // namespace kalvora::testing::x11
