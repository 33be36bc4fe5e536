/*
 * Centres a top-level window, frame included, on the whole desktop or on the active window's
 * screen; both pick a rectangle and hand it to one helper.
 */
#include "ui/toolkit/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kalvora::toolkit {

namespace {

void CentreOn(QWidget& window, const QRect& area) {
    const QSize size = window.frameGeometry().size();
    // Clamping keeps an oversized window's corner on the area: width 800 and frame 1000 give x =
    // area.x().
    window.move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                area.y() + std::max(0, (area.height() - size.height()) / 2));
}

}  // namespace

void CentreOnDesktop(QWidget& window) {
    CentreOn(window, QGuiApplication::primaryScreen()->virtualGeometry());
}

void CentreOnActiveScreen(QWidget& window) {
    QWidget* active = QApplication::activeWindow();
    QScreen* screen = active != nullptr && active != &window ? active->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    CentreOn(window, screen->geometry());
}

}  // namespace kalvora::toolkit
