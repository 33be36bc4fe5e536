#include "ui/toolkit/window/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>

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

// Room left for a frame around a window placed out of sight: more than any title bar and border.
constexpr int kFrameAllowance = 1000;

// Out of sight: above and left of every screen, frame and all.
void MoveOutOfSight(QWidget& window) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QSize client = window.size();
    window.setGeometry(QRect(desktop.topLeft() - QPoint(client.width() + kFrameAllowance,
                                                        client.height() + kFrameAllowance),
                             client));
}

// Centers its window again, once, when the window system reports a frame other than the one
// the placement assumed (with no frame assumed, whatever frame it reports). It ends with the
// first frame reported, whatever comes first (activation, mapping, moves), and leaves a window
// alone that has been moved meanwhile: the user put it there.
class FrameWatch : public QObject {
  public:
    FrameWatch(QWidget& window, const QRect& area, std::optional<QMargins> assumed)
        : QObject(&window),
          window_(window),
          area_(area),
          assumed_(assumed),
          placed_(window.geometry().topLeft()) {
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
        const bool inPlace = window_.geometry().topLeft() == placed_;
        if (normal && inPlace && frame != assumed_) {
            MoveCentered(window_, area_, frame);
        }
        deleteLater();
    }

    QWidget& window_;
    QRect area_;
    std::optional<QMargins> assumed_;
    QPoint placed_;
    std::unique_ptr<QObject> reported_;
};

void PlaceCentered(QWidget& window, const QRect& area) {
    std::optional<QMargins> assumed = AnnouncedFrame(window);
    if (!assumed && FrameKnownOnlyOnScreen(window)) {
        // Shown out of sight and centered as soon as it is framed: the user first sees it in
        // its place, the same way every time.
        MoveOutOfSight(window);
    } else {
        assumed = assumed.value_or(QtFrame(window));
        MoveCentered(window, area, *assumed);
    }
    new FrameWatch(window, area, assumed);  // a child of the window; ends itself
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
