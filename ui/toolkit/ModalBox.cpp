#include "ui/toolkit/ModalBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kalvora::toolkit {

namespace {
unsigned generation = 0;
}

unsigned ModalBoxGeneration() {
    return generation;
}

void BeginModalBox() {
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

void CentreOnActiveScreen(QWidget& window) {
    QWidget* active = QApplication::activeWindow();
    QScreen* screen = active != nullptr && active != &window ? active->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area = screen->geometry();
    const QSize size = window.frameGeometry().size();
    window.move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                area.y() + std::max(0, (area.height() - size.height()) / 2));
}

}  // namespace kalvora::toolkit
