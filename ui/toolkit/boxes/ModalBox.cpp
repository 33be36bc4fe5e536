#include "ui/toolkit/boxes/ModalBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <memory>

#include "ui/toolkit/kernel/InputRouting.h"
#include "ui/toolkit/window/WindowPlacement.h"
#include "ui/toolkit/window/WindowReach.h"

namespace kalvora::toolkit {

namespace {

// Centers its box once, as it first shows: its native window exists then, and is not yet on
// the screen.
class CenterWhenShown : public QObject {
  public:
    explicit CenterWhenShown(QWidget& box) : box_(box) { box_.installEventFilter(this); }
    ~CenterWhenShown() override { box_.removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_ || event->type() != QEvent::Show) {
            return false;
        }
        box_.removeEventFilter(this);
        // The box takes its final size while it handles the show (a message box does), so the
        // show goes to the box first and the centering follows.
        static_cast<QObject&>(box_).event(event);
        CenterOnActiveScreen(box_);
        return true;
    }

  private:
    QWidget& box_;
};

// Keeps a running box within the user's reach. A window manager may let the user minimize the
// box on its own (openbox gives every dialog a minimize button), and the windows the box blocks
// would then wait for it with nothing to bring it back. So:
// - when the user clicks or activates a window that the box blocks, the box is restored, raised
//   and activated (a window manager that hands the focus on to that window as the box goes
//   brings it straight back);
// - the box is minimized with the window it was opened over, and comes back with it.
class KeepWithinReach : public QObject {
  public:
    KeepWithinReach(QDialog& box, QWidget* owner) : box_(box), owner_(owner) {
        if (owner_ != nullptr) {
            owner_->installEventFilter(this);
        }
        reach_ = WatchWindowsReached([this](QWidget& window) {
            if (&window != &box_ && box_.isVisible()) {
                BringBack();
            }
        });
    }
    ~KeepWithinReach() override {
        if (owner_ != nullptr) {
            owner_->removeEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != owner_ || event->type() != QEvent::WindowStateChange || !box_.isVisible()) {
            return false;
        }
        const bool wasMinimized =
            static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
        if (owner_->isMinimized() && !box_.isMinimized()) {
            box_.setWindowState(box_.windowState() | Qt::WindowMinimized);
        } else if (wasMinimized && !owner_->isMinimized()) {
            BringBack();
        }
        return false;
    }

  private:
    void BringBack() {
        if (box_.isMinimized()) {
            box_.setWindowState(box_.windowState() & ~Qt::WindowMinimized);
        }
        box_.raise();
        box_.activateWindow();
    }

    QDialog& box_;
    QPointer<QWidget> owner_;
    std::unique_ptr<QObject> reach_;
};

}  // namespace

int RunModalBox(QDialog& box) {
    CancelPendingMousePress();
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    box.setWindowModality(Qt::ApplicationModal);
    CenterWhenShown center(box);
    KeepWithinReach reach(box, previouslyActive);
    const int answer = box.exec();
    if (previouslyActive != nullptr && previouslyActive->isVisible()) {
        previouslyActive->activateWindow();
    }
    return answer;
}

}  // namespace kalvora::toolkit
