#include "ui/toolkit/window/WindowSizeRule.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "ui/toolkit/window/ServerSize.h"

namespace kalvora::toolkit {

namespace {

// Wider and taller than any screen, small enough that no window system overflows scaling it.
constexpr int kSizeStep = 1 << 20;

}  // namespace

WindowSizeRule::WindowSizeRule(QWidget& window, bool maximizable)
    : QObject(&window),
      window_(window),
      maximizable_(maximizable),
      stepped_(maximizable && QGuiApplication::platformName() == QLatin1String("xcb")) {
    if (maximizable_) {
        window_.installEventFilter(this);
    }
}

void WindowSizeRule::SetSize(QSize size) {
    size_ = size;
    Apply();
}

void WindowSizeRule::Apply() {
    if (ApplyHints() && stepped_) {
        window_.resize(size_);
    }
}

bool WindowSizeRule::ApplyHints() {
    const bool maximized =
        (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
    if (maximizable_ && maximized) {
        // Any size while maximized: no steps either, since a window manager may hold a maximized
        // window to them too (KWin does).
        window_.setMinimumSize(size_);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        SetSteps(QSize());
        return false;
    }
    if (stepped_) {
        window_.setMinimumSize(size_);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        SetSteps(QSize(kSizeStep, kSizeStep));
        return true;
    }
    window_.setFixedSize(size_);
    return true;
}

void WindowSizeRule::SetSteps(QSize step) {
    window_.setBaseSize(size_);
    window_.setSizeIncrement(step);
    if (QWindow* native = window_.windowHandle()) {
        // The widget passes its size steps on only when they change.
        native->setBaseSize(size_);
        native->setSizeIncrement(step);
    }
}

bool WindowSizeRule::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange && !reasking_) {
        // Only the hints: a window coming back from maximized is the window manager's to put
        // back. Qt may hear of the state before the geometry that goes with it, and a resize
        // then would send the maximized position along and pin the window to the corner.
        ApplyHints();
        if (stepped_ && event->spontaneous() && window_.isMaximized() && window_.size() == size_) {
            // The window manager maximized the window within the steps, which leaves it at its
            // size; asked again without them, it fills the screen.
            QMetaObject::invokeMethod(
                this, [this] { AskToMaximizeAgain(); }, Qt::QueuedConnection);
        }
    }
    return false;
}

void WindowSizeRule::AskToMaximizeAgain() {
    // Qt may not have heard of a resize yet that the window manager made with the maximize.
    QWindow* native = window_.windowHandle();
    if (native == nullptr || !window_.isMaximized() || SizeOnServer(window_) != size_) {
        return;
    }
    reasking_ = true;
    const Qt::WindowStates states = native->windowStates();
    native->setWindowStates(states & ~Qt::WindowMaximized);
    native->setWindowStates(states);
    reasking_ = false;
}

}  // namespace kalvora::toolkit
