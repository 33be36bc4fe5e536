/*
 * Reads a top-level window's size from the X server, falling back to Qt's size when there is no X
 * connection, no native window yet, or no geometry reply.
 */
#include <xcb/xcb.h>
#include <QWidget>
#include <cstdlib>

#include "ui/toolkit/window/ServerSize.h"
#include "ui/toolkit/window/X11Connection.h"

namespace kalvora::toolkit {

QSize SizeOnServer(const QWidget& window) {
    xcb_connection_t* connection = x11::QtConnection();
    const WId id = window.internalWinId();
    if (connection == nullptr || id == 0) {
        return window.size();
    }
    xcb_generic_error_t* error = nullptr;
    x11::Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, static_cast<xcb_window_t>(id)), &error));
    // Only a missing reply matters below.
    std::free(error);
    if (!geometry) {
        return window.size();
    }
    // The server counts in device pixels, Qt in device-independent ones.
    const qreal ratio = window.devicePixelRatioF();
    // For example, 1920 device pixels at ratio 2 give 960.
    return {qRound(geometry->width / ratio), qRound(geometry->height / ratio)};
}

}  // namespace kalvora::toolkit
