#include "ui/toolkit/accessible/Notification.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QObject>
#include <QWidget>

namespace kalvora::toolkit {

namespace {

// The application's notification: a role and a name, nothing to act on, outside every window
// (Orca 43 says a notification inside a dialog with the dialog as its context: its title and
// texts once more). Its object is the application's too, not the window's that said it: a screen
// reader asks for the name after the show event, when a short box may have gone.
class NotificationAccessible : public QAccessibleObject {
  public:
    explicit NotificationAccessible(QObject* notification) : QAccessibleObject(notification) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(qApp);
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
    QString message_;
};

QAccessibleInterface& ApplicationNotification() {
    static const QString kName = QStringLiteral("Notification");
    QObject* notification = qApp->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
    if (notification == nullptr) {
        notification = new QObject(qApp);
        notification->setObjectName(kName);
        QAccessible::registerAccessibleInterface(new NotificationAccessible(notification));
    }
    return *QAccessible::queryAccessibleInterface(notification);
}

}  // namespace

void Notify(QWidget& /*origin*/, const QString& message) {
    QAccessibleInterface& notification = ApplicationNotification();
    notification.setText(QAccessible::Name, message);
    QAccessibleEvent event(&notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

}  // namespace kalvora::toolkit
