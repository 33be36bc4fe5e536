#include "ui/toolkit/window/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "ui/toolkit/window/WindowFrame.h"

namespace kalvora::toolkit {

namespace {

// The frame as Qt knows it now: on Windows and macOS as soon as the native window exists;
// nothing on a window system without frames.
QMargins QtFrame(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

void MoveCentered(QWidget& window, const QRect& area, const QMargins& frame) {
    const QSize client = window.size();
    const QSize outer = client.grownBy(frame);
    const QPoint frameTopLeft(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                              area.y() + std::max(0, (area.height() - outer.height()) / 2));
    window.setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), client));
}

// Centers its window again, once, when the window system reports a frame other than the one
// the placement assumed. It ends with the first frame reported, whatever comes first
// (activation, mapping, moves).
class FrameWatch : public QObject {
  public:
    FrameWatch(QWidget& window, const QRect& area, const QMargins& assumed)
        : QObject(&window), window_(window), area_(area), assumed_(assumed) {
        reported_ = WatchReportedFrame(window, [this](QMargins frame) { Framed(frame); });
        if (!reported_) {
            window.installEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::WindowActivate:
                if (const QMargins frame = QtFrame(window_);
                    watched == &window_ && !frame.isNull()) {
                    Framed(frame);
                }
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void Framed(const QMargins& frame) {
        window_.removeEventFilter(this);
        const bool normal = (window_.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized |
                                                      Qt::WindowFullScreen)) == 0;
        if (normal && frame != assumed_) {
            MoveCentered(window_, area_, frame);
        }
        deleteLater();
    }

    QWidget& window_;
    QRect area_;
    QMargins assumed_;
    std::unique_ptr<QObject> reported_;
};

void PlaceCentered(QWidget& window, const QRect& area) {
    const QMargins frame = AnnouncedFrame(window).value_or(QtFrame(window));
    MoveCentered(window, area, frame);
    new FrameWatch(window, area, frame);  // a child of the window; ends itself
}

}  // namespace

void CenterOnDesktop(QWidget& window) {
    PlaceCentered(window, QGuiApplication::primaryScreen()->virtualGeometry());
}

void CenterOnActiveScreen(QWidget& window) {
    QWidget* active = QApplication::activeWindow();
    QScreen* screen = active != nullptr && active != &window ? active->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    PlaceCentered(window, screen->geometry());
}

}  // namespace kalvora::toolkit
