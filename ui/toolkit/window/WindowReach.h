#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace kalvora::toolkit {

// The user reaching for one of the program's top-level windows: a press of a mouse button on it,
// or the window system giving it the keyboard focus (the user, a task bar or a pager activated
// it, or the window manager handed the focus on). Qt passes neither on while a modal window
// blocks the window; on X11 this watches the window system's own events, which it reports all
// the same.
//
// Calls `reached` with the window, after the event, each time; the watch lasts as long as the
// returned object. Null where the window system reports nothing of this (on Windows the system
// itself brings an application's modal window forward).
std::unique_ptr<QObject> WatchWindowsReached(std::function<void(QWidget& window)> reached);

}  // namespace kalvora::toolkit
