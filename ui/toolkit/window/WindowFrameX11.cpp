// The frame of a top-level window on X11, as the window manager reports it (EWMH):
// _NET_REQUEST_FRAME_EXTENTS, a client message to the root window, asks for the frame before the
// window is mapped; the answer, and later the frame itself, is the window's _NET_FRAME_EXTENTS
// property (left, right, top, bottom). A window manager without EWMH (twm) tells nothing: its
// frame is the window it reparents ours into, known once it maps ours.
#include <poll.h>
#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "ui/toolkit/window/WindowFrame.h"
#include "ui/toolkit/window/X11Connection.h"

// Last: Xlib's macros (None, Bool, Status...) would clash with the headers above.
#include <X11/Xlib.h>

namespace kalvora::toolkit {

namespace {

// A window manager answers at once; a loaded machine can keep it waiting a little.
constexpr std::chrono::milliseconds kAnswerBound{1000};

using x11::QtConnection;
using x11::Reply;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

struct Atoms {
    xcb_atom_t SupportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t Supported = XCB_ATOM_NONE;
    xcb_atom_t RequestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t FrameExtents = XCB_ATOM_NONE;
};

// Atoms are the server's, the same for every connection; asked once per process.
const Atoms& AtomsOf(xcb_connection_t* connection) {
    static const Atoms atoms = [connection] {
        const auto intern = [connection](std::string_view name) {
            return xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
        };
        xcb_intern_atom_cookie_t cookies[] = {
            intern("_NET_SUPPORTING_WM_CHECK"), intern("_NET_SUPPORTED"),
            intern("_NET_REQUEST_FRAME_EXTENTS"), intern("_NET_FRAME_EXTENTS")};
        xcb_atom_t values[std::size(cookies)] = {};
        for (std::size_t i = 0; i < std::size(cookies); ++i) {
            Reply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection, cookies[i], nullptr));
            values[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        return Atoms{values[0], values[1], values[2], values[3]};
    }();
    return atoms;
}

std::optional<QMargins> ReadFrameExtents(xcb_connection_t* connection, xcb_window_t window) {
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, AtomsOf(connection).FrameExtents, XCB_ATOM_CARDINAL,
                         0, 4),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 4 * sizeof(uint32_t)) {
        return std::nullopt;
    }
    const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const int left = static_cast<int>(extents[0]);
    const int right = static_cast<int>(extents[1]);
    const int top = static_cast<int>(extents[2]);
    const int bottom = static_cast<int>(extents[3]);
    return QMargins(left, top, right, bottom);
}

// The frame around a mapped window, read from the window tree: the window manager reparents
// the window into a window of its own, a child of the root window, whose outer edge (border
// included) is the frame's. None (zero margins) when the window is a child of the root itself:
// nothing frames it. Nothing when the window is gone.
std::optional<QMargins> FrameFromTree(xcb_connection_t* connection, xcb_window_t window) {
    // 1. Up the tree to the child of the root that holds the window.
    xcb_window_t outer = window;
    for (;;) {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, outer), nullptr));
        if (!tree) {
            return std::nullopt;
        }
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            break;
        }
        outer = tree->parent;
    }
    // 2. Both rectangles in the root's coordinates: the window's inside, the frame's outside.
    if (outer == window) {
        return QMargins();
    }
    Reply<xcb_get_geometry_reply_t> client(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    Reply<xcb_get_geometry_reply_t> frame(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, outer), nullptr));
    if (!client || !frame) {
        return std::nullopt;
    }
    Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, client->root, 0, 0), nullptr));
    if (!origin) {
        return std::nullopt;
    }
    const int border = frame->border_width;
    const int left = origin->dst_x - frame->x;
    const int top = origin->dst_y - frame->y;
    const int right = frame->x + frame->width + 2 * border - (origin->dst_x + client->width);
    const int bottom = frame->y + frame->height + 2 * border - (origin->dst_y + client->height);
    return QMargins(left, top, right, bottom);
}

// The root window of the window's screen; none when the window is not on this server.
std::optional<xcb_window_t> RootOf(xcb_connection_t* connection, xcb_window_t window) {
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return geometry ? std::optional(geometry->root) : std::nullopt;
}

// The server counts in device pixels, Qt's geometry in device-independent ones.
QMargins InQtUnits(const QMargins& frame, const QWidget& window) {
    const qreal ratio = window.devicePixelRatioF();
    return {qRound(frame.left() / ratio), qRound(frame.top() / ratio),
            qRound(frame.right() / ratio), qRound(frame.bottom() / ratio)};
}

// The window that `window`'s _NET_SUPPORTING_WM_CHECK names; nothing when it names none or
// `window` is gone (the error is ours to take, not Qt's).
std::optional<xcb_window_t> SupportingWmCheck(xcb_connection_t* connection, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, AtomsOf(connection).SupportingWmCheck,
                         XCB_ATOM_WINDOW, 0, 1),
        &error));
    std::free(error);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t)) {
        return std::nullopt;
    }
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// An EWMH window manager runs: the root window names a window that names itself. The root's
// other properties outlive a window manager that died; its window does not.
bool WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
    const std::optional<xcb_window_t> check = SupportingWmCheck(connection, root);
    return check && SupportingWmCheck(connection, *check) == check;
}

// A running window manager lists `feature` among the EWMH features it supports.
bool WindowManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t feature) {
    if (!WindowManagerRuns(connection, root)) {
        return false;
    }
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, AtomsOf(connection).Supported,
                                                XCB_ATOM_ATOM, 0, 1024),
                               nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) {
        return false;
    }
    const std::span supported(static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())),
                              xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

// Waits on `connection` for the window manager to set the window's frame extents.
bool WaitForFrameExtents(xcb_connection_t* connection, xcb_window_t window) {
    const auto deadline = std::chrono::steady_clock::now() + kAnswerBound;
    for (;;) {
        Reply<xcb_generic_event_t> event(xcb_poll_for_event(connection));
        if (!event) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (xcb_connection_has_error(connection) != 0 || left.count() <= 0) {
                return false;
            }
            pollfd descriptor{
                .fd = xcb_get_file_descriptor(connection), .events = POLLIN, .revents = 0};
            ::poll(&descriptor, 1, static_cast<int>(left.count()));
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notify->window == window && notify->atom == AtomsOf(connection).FrameExtents &&
                notify->state == XCB_PROPERTY_NEW_VALUE) {
                return true;
            }
        }
    }
}

// Where the frame of a mapped window is read.
enum class FrameSource {
    Extents,  // _NET_FRAME_EXTENTS, from a window manager that reports it
    Tree,     // the window the window manager reparented the window into (twm), or none
};

// Reads the frame once the window manager has mapped the window in its frame.
class ReportedFrameWatch : public QObject, public QAbstractNativeEventFilter {
  public:
    ReportedFrameWatch(xcb_connection_t* connection, const QWidget& widget, FrameSource source,
                       std::function<void(QMargins)> framed)
        : connection_(connection),
          widget_(widget),
          window_(static_cast<xcb_window_t>(widget.winId())),
          source_(source),
          framed_(std::move(framed)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
            case XCB_MAP_NOTIFY:
                if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == window_) {
                    mapped_ = true;
                    CheckSoon();
                }
                break;
            case XCB_UNMAP_NOTIFY:
                if (reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == window_) {
                    mapped_ = false;
                }
                break;
            case XCB_PROPERTY_NOTIFY: {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (mapped_ && notify->window == window_ &&
                    notify->atom == AtomsOf(connection_).FrameExtents) {
                    CheckSoon();
                }
                break;
            }
            default:
                break;
        }
        return false;
    }

  private:
    // Out of Qt's event processing: the callback may move the window.
    void CheckSoon() {
        QMetaObject::invokeMethod(
            this, [this] { Check(); }, Qt::QueuedConnection);
    }

    void Check() {
        if (done_ || !mapped_) {
            return;
        }
        // A window manager frames a window before it maps it: it sets the frame extents, or
        // reparents the window into its frame.
        const std::optional<QMargins> frame = source_ == FrameSource::Extents
                                                  ? ReadFrameExtents(connection_, window_)
                                                  : FrameFromTree(connection_, window_);
        if (!frame) {
            return;
        }
        done_ = true;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        framed_(InQtUnits(*frame, widget_));
    }

    xcb_connection_t* connection_;
    const QWidget& widget_;
    xcb_window_t window_;
    FrameSource source_;
    std::function<void(QMargins)> framed_;
    bool mapped_ = false;
    bool done_ = false;
};

}  // namespace

std::optional<QMargins> AnnouncedFrame(QWidget& window) {
    xcb_connection_t* qt = QtConnection();
    if (qt == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::optional<xcb_window_t> root = RootOf(qt, id);
    if (!root || !WindowManagerSupports(qt, *root, AtomsOf(qt).RequestFrameExtents)) {
        return std::nullopt;
    }

    // 1. A connection of our own to wait on: the events of Qt's connection are Qt's to read.
    Display* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    Connection waiter(xcb_connect(display != nullptr ? XDisplayString(display) : nullptr, nullptr));
    if (xcb_connection_has_error(waiter.get()) != 0) {
        return std::nullopt;
    }
    // 2. Property changes of the window reach it from now on (checked: in force before the
    //    request goes out, and the window is on this server).
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (Reply<xcb_generic_error_t> error(xcb_request_check(
            waiter.get(),
            xcb_change_window_attributes_checked(waiter.get(), id, XCB_CW_EVENT_MASK, &mask)));
        error) {
        return std::nullopt;
    }
    // 3. What Qt has set on the window (type, size hints, decorations) decides the frame; a
    //    round trip on Qt's connection makes sure the server has it before the request.
    Reply<xcb_get_input_focus_reply_t>(
        xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
    // 4. The request, sent to the root window as for every EWMH client message.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = AtomsOf(qt).RequestFrameExtents;
    xcb_send_event(waiter.get(), 0, *root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(waiter.get());
    // 5. The answer is the property, set on the window.
    if (!WaitForFrameExtents(waiter.get(), id)) {
        return std::nullopt;
    }
    const std::optional<QMargins> frame = ReadFrameExtents(waiter.get(), id);
    return frame ? std::optional(InQtUnits(*frame, window)) : std::nullopt;
}

bool FrameKnownOnlyOnScreen(QWidget& window) {
    xcb_connection_t* qt = QtConnection();
    if (qt == nullptr) {
        return false;
    }
    const std::optional<xcb_window_t> root = RootOf(qt, static_cast<xcb_window_t>(window.winId()));
    return root && !WindowManagerRuns(qt, *root);
}

std::unique_ptr<QObject> WatchReportedFrame(QWidget& window, std::function<void(QMargins)> framed) {
    xcb_connection_t* qt = QtConnection();
    if (qt == nullptr) {
        return nullptr;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::optional<xcb_window_t> root = RootOf(qt, id);
    if (!root) {
        return nullptr;
    }
    const FrameSource source = WindowManagerSupports(qt, *root, AtomsOf(qt).FrameExtents)
                                   ? FrameSource::Extents
                                   : FrameSource::Tree;
    return std::make_unique<ReportedFrameWatch>(qt, window, source, std::move(framed));
}

}  // namespace kalvora::toolkit
