#include "ui/toolkit/ModalBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "ui/toolkit/WindowPlacement.h"

namespace kalvora::toolkit {

namespace {

unsigned generation = 0;

// Centres its box once, as it first shows: its native window exists then, and is not yet on
// the screen.
class CentreWhenShown : public QObject {
  public:
    explicit CentreWhenShown(QWidget& box) : box_(box) { box_.installEventFilter(this); }
    ~CentreWhenShown() override { box_.removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_ || event->type() != QEvent::Show) {
            return false;
        }
        box_.removeEventFilter(this);
        // The box takes its final size while it handles the show (a message box does), so the
        // show goes to the box first and the centring follows.
        static_cast<QObject&>(box_).event(event);
        CentreOnActiveScreen(box_);
        return true;
    }

  private:
    QWidget& box_;
};

void CancelPendingMousePress() {
    ++generation;
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isDown()) {
            button->setDown(false);
        }
    }
}

}  // namespace

unsigned ModalBoxGeneration() {
    return generation;
}

int RunModalBox(QDialog& box) {
    CancelPendingMousePress();
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    box.setWindowModality(Qt::ApplicationModal);
    CentreWhenShown centre(box);
    const int answer = box.exec();
    if (previouslyActive != nullptr && previouslyActive->isVisible()) {
        previouslyActive->activateWindow();
    }
    return answer;
}

}  // namespace kalvora::toolkit
