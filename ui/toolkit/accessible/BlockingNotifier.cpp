/*
 * An application event filter: when a modal box blocks or releases a window, each child with one
 * of our control interfaces reports a disabled-state change.
 */
#include "ui/toolkit/accessible/BlockingNotifier.h"

#include <QAccessible>
#include <QEvent>
#include <QWidget>

#include "ui/toolkit/accessible/ControlAccessible.h"

namespace kalvora::toolkit {

bool BlockingNotifier::eventFilter(QObject* watched, QEvent* event) {
    const bool blocking =
        event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked;
    if (blocking && watched->isWidgetType() && QAccessible::isActive()) {
        NotifyControlsOf(*static_cast<QWidget*>(watched));
    }
    return false;
}

void BlockingNotifier::NotifyControlsOf(QWidget& window) {
    // Only the disabled flag is marked as changed; a reader then queries state(), which derives it
    // from TakesInput.
    QAccessible::State changed;
    changed.disabled = true;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (dynamic_cast<ControlAccessible*>(QAccessible::queryAccessibleInterface(widget))) {
            QAccessibleStateChangeEvent event(widget, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

}  // namespace kalvora::toolkit
