#include "ui/toolkit/accessible/Notification.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QObject>
#include <QWidget>

namespace kalvora::toolkit {

namespace {

// The notification of a window: a role and a name, nothing to act on. Its object is a child of
// the window's widget, so that it goes with the window.
class NotificationAccessible : public QAccessibleObject {
  public:
    NotificationAccessible(QObject* notification, QWidget& window)
        : QAccessibleObject(notification), window_(window) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&window_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }  // shown, enabled
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? message_ : QString();
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Name) {
            message_ = text;
        }
    }

  private:
    QWidget& window_;
    QString message_;
};

QAccessibleInterface& NotificationOf(QWidget& window) {
    static const QString kName = QStringLiteral("Notification");
    QObject* notification = window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
    if (notification == nullptr) {
        notification = new QObject(&window);
        notification->setObjectName(kName);
        QAccessible::registerAccessibleInterface(new NotificationAccessible(notification, window));
    }
    return *QAccessible::queryAccessibleInterface(notification);
}

}  // namespace

void Notify(QWidget& origin, const QString& message) {
    QAccessibleInterface& notification = NotificationOf(*origin.window());
    notification.setText(QAccessible::Name, message);
    QAccessibleEvent event(&notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

}  // namespace kalvora::toolkit
