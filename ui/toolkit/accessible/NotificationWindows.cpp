#include <QAccessible>
#include <QWidget>

#include "ui/toolkit/accessible/Notification.h"

namespace kalvora::toolkit {

void Notify(QWidget& origin, const QString& message) {
    // Qt raises a value change that carries a text as UI Automation's notification event.
    QAccessibleValueChangeEvent event(&origin, message);
    QAccessible::updateAccessibility(&event);
}

}  // namespace kalvora::toolkit
