#include "ui/toolkit/window/WindowSizeRule.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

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
    if (maximizable_ && !stepped_) {
        window_.installEventFilter(this);
    }
}

void WindowSizeRule::SetSize(QSize size) {
    size_ = size;
    Apply();
}

void WindowSizeRule::Apply() {
    if (stepped_) {
        window_.setMinimumSize(size_);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_.setBaseSize(size_);
        window_.setSizeIncrement(kSizeStep, kSizeStep);
        if (QWindow* native = window_.windowHandle()) {
            // The widget passes its size steps on only when they change.
            native->setBaseSize(size_);
            native->setSizeIncrement(QSize(kSizeStep, kSizeStep));
        }
        if (!(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            window_.resize(size_);
        }
        return;
    }
    if (maximizable_ && (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        window_.setMinimumSize(size_);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    window_.setFixedSize(size_);
}

bool WindowSizeRule::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange) {
        Apply();
    }
    return false;
}

}  // namespace kalvora::toolkit
