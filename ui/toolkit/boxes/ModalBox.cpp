#include "ui/toolkit/boxes/ModalBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "ui/toolkit/kernel/InputRouting.h"
#include "ui/toolkit/window/WindowPlacement.h"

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

}  // namespace

int RunModalBox(QDialog& box) {
    CancelPendingMousePress();
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    box.setWindowModality(Qt::ApplicationModal);
    CenterWhenShown center(box);
    const int answer = box.exec();
    if (previouslyActive != nullptr && previouslyActive->isVisible()) {
        previouslyActive->activateWindow();
    }
    return answer;
}

}  // namespace kalvora::toolkit
