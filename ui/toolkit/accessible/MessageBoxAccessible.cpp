/*
 * Answers assistive technology for a QMessageBox as an alert. Its value is the accessible name of
 * the label that draws the box's text, when one is set, otherwise that text. Its description is
 * the informative text.
 */
#include "ui/toolkit/accessible/MessageBoxAccessible.h"

#include <QLabel>
#include <QMessageBox>

namespace kalvora::toolkit {

MessageBoxAccessible::MessageBoxAccessible(QMessageBox* box)
    : QAccessibleWidget(box, QAccessible::AlertMessage) {}

QString MessageBoxAccessible::text(QAccessible::Text kind) const {
    const auto& box = *static_cast<const QMessageBox*>(widget());
    switch (kind) {
        case QAccessible::Value:
            for (const QLabel* label : box.findChildren<QLabel*>()) {
                // A matching label with an empty accessible name is passed over, leaving
                // box.text() as the answer.
                if (label->text() == box.text() && !label->accessibleName().isEmpty()) {
                    return label->accessibleName();
                }
            }
            return box.text();
        case QAccessible::Description:
            return box.informativeText();
        default:
            return QAccessibleWidget::text(kind);
    }
}

}  // namespace kalvora::toolkit
