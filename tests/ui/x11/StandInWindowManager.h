#pragma once

#include <xcb/xcb.h>
#include <QMargins>
#include <QPoint>
#include <optional>

class QWidget;

namespace kalvora::testing::x11 {

// On a display with no window manager, the test does a window manager's part itself, one step
// at a time and only when asked: nothing moves, frames, minimizes or activates a window in
// between. Each step is a request on a connection of its own, as a window manager's would be.
class StandInWindowManager {
  public:
    StandInWindowManager();
    // Takes back what it announced on the root window.
    ~StandInWindowManager();
    StandInWindowManager(const StandInWindowManager&) = delete;
    StandInWindowManager& operator=(const StandInWindowManager&) = delete;

    bool Connected() const;

    // Names itself on the root window as a running EWMH window manager that reports frames
    // (_NET_FRAME_EXTENTS) once a window is mapped, and announces none before (as KWin does: no
    // _NET_REQUEST_FRAME_EXTENTS).
    void AnnounceFramesReportedOnceMapped();

    // The user drags the window: its client area goes to `topLeft` on the screen.
    void Move(const QWidget& window, QPoint topLeft);

    // The window has been put in a frame of these extents (_NET_FRAME_EXTENTS).
    void ReportFrame(const QWidget& window, QMargins frame);

    // The user minimizes the window with its title bar's button: the window manager marks it
    // Iconic (ICCCM's WM_STATE) and unmaps it.
    void Iconify(const QWidget& window);

    // Gives the window the keyboard focus, as the window manager does when the user activates it
    // in a task bar, or when the window that had the focus goes.
    bool GiveFocus(const QWidget& window);

    // Returns once the program has handled every event that the steps before caused, and the
    // work it posted to itself while doing so; false when that took too long.
    bool SyncWithProgram(const QWidget& window);

  private:
    // Changes a property of the window that means nothing, and waits until the program has seen
    // the change; the server's time of it.
    std::optional<xcb_timestamp_t> MarkSeenByProgram(const QWidget& window);
    xcb_atom_t Atom(const char* name);
    void ChangeProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                        const uint32_t* values, uint32_t count);

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t check_ = XCB_WINDOW_NONE;
};

}  // namespace kalvora::testing::x11
