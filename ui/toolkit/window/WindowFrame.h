#pragma once

#include <QMargins>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kalvora::toolkit {

// What the window system tells about the frame (border and title bar) that it puts around a
// top-level window. On X11 the window manager reports it in _NET_FRAME_EXTENTS, or shows it in
// the window tree; where nothing but Qt knows the frame, these report nothing and Qt's frame
// geometry is what there is.

// Asks the window manager for the frame it will put around the window, which is created but
// has never been shown, and waits for the answer (at most a second). Nothing when the window
// system cannot tell before the window shows, or did not answer in time. Only a window manager
// that runs is asked: on X11 one whose check window names itself (EWMH), since one that died
// leaves its list of features on the root window and would keep every window waiting.
std::optional<QMargins> AnnouncedFrame(QWidget& window);

// True where the frame can be learned only once the window is on the screen: on X11 when no EWMH
// window manager runs (twm has no EWMH; the window may have no frame at all). The watch below
// then reports the frame the window was put in, or none, as the window is mapped.
bool FrameKnownOnlyOnScreen(QWidget& window);

// Calls `framed` once, with the frame reported, when the window manager has put the window
// in its frame; then the watch is over. The returned object ends the watch early when deleted.
// On X11 the frame is the one the window manager reports (_NET_FRAME_EXTENTS) or, from one that
// reports none, the window it reparents ours into. Null where only Qt knows the frames: watch
// Qt's frame geometry instead.
std::unique_ptr<QObject> WatchReportedFrame(QWidget& window, std::function<void(QMargins)> framed);

}  // namespace kalvora::toolkit
