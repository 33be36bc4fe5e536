#pragma once

#include <QSize>

class QWidget;

namespace kalvora::toolkit {

// The client size of a top-level window as the window system has it now: on X11 asked of the
// server, which is ahead of the events Qt has handled (a window manager's resize may still be on
// its way); elsewhere Qt's own.
QSize SizeOnServer(const QWidget& window);

}  // namespace kalvora::toolkit
