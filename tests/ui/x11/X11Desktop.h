#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>

class QWidget;

namespace kalvora::testing::x11 {

// What the X server and its window manager (openbox in tools/test) say about our windows, and
// what a user or a pager does to them. Everything is read from the server, not from Qt.

// The window's frame on the screen: the client's position and size plus the frame extents the
// window manager has set; nothing while the window has no frame.
std::optional<QRect> FrameOf(const QWidget& window);

// The size of the client window on the server.
QSize ClientSizeOf(const QWidget& window);

// The names of the atoms listed in a property of the window (_NET_WM_ALLOWED_ACTIONS...).
QStringList AtomNames(const QWidget& window, const char* property);

// Asks the window manager, as a pager or a title bar button would, to maximize the window or
// to restore it (_NET_WM_STATE).
void RequestMaximized(const QWidget& window, bool maximized);

// The window manager tells a window's frame before the window is mapped: it answers
// _NET_REQUEST_FRAME_EXTENTS (openbox and xfwm4 do; KWin reports frames only once mapped).
bool AnnouncesFrames();

// The window manager shows the window minimized (ICCCM's WM_STATE is Iconic).
bool Iconic(const QWidget& window);

// The window that the window manager names active (_NET_ACTIVE_WINDOW), as the server's id.
std::uint32_t ActiveWindowId();
bool IsActive(const QWidget& window);

// The window manager stacks `upper` above `lower` (_NET_CLIENT_LIST_STACKING, bottom first).
bool StackedAbove(const QWidget& upper, const QWidget& lower);

// The window the window manager is asked to keep this one with (WM_TRANSIENT_FOR); 0 for none.
std::uint32_t TransientFor(const QWidget& window);

// What a user does to a window through the window manager, with xdotool: its title bar's
// minimize button (WM_CHANGE_STATE), and a task bar's or a pager's activation
// (_NET_ACTIVE_WINDOW, which restores a minimized window).
bool Minimize(const QWidget& window);
bool Activate(const QWidget& window);

// A click of button 1 at a point of the screen.
bool ClickAt(QPoint rootPoint);

// Asks the window manager to start a resize drag of the window's bottom-right corner with the
// pointer at `rootPoint` and button 1 held (_NET_WM_MOVERESIZE, as a client drawing its own
// border handles does); the pointer moves of the drag follow.
void RequestResizeDrag(const QWidget& window, QPoint rootPoint);

// Returns once the window manager has handled every request sent to it before: it answers a
// request for the frame of a window of our own, and answers in order.
bool SyncWithWindowManager();

// Button 1 of the pointer is down, as the server sees it.
bool ButtonHeld();

// The user's mouse: runs xdotool with these arguments (pointer moves, presses) and waits for
// it; false when it failed.
bool Xdotool(const QStringList& arguments);

// A drag with button 1 held from `from` by `by`, in small moves as a hand makes them.
bool Drag(QPoint from, QPoint by);

// Records, for every window the window manager maps, its frame at that moment: where the user
// first sees it, before anything the program does on being shown; and counts its unmaps.
class MapRecorder : public QAbstractNativeEventFilter {
  public:
    MapRecorder();
    ~MapRecorder() override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

    // The frame of the window when first mapped; nothing when not mapped yet or not framed.
    std::optional<QRect> FirstFrame(const QWidget& window) const;
    // How often the window was unmapped (hidden, or minimized by the window manager).
    int Unmaps(const QWidget& window) const;

  private:
    std::map<std::uint32_t, std::optional<QRect>> first_;
    std::map<std::uint32_t, int> unmaps_;
};

}  // namespace kalvora::testing::x11
