#include "ui/toolkit/accessible/Announcer.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "ui/toolkit/accessible/Notification.h"
#include "ui/toolkit/kernel/Announcements.h"

namespace kalvora::toolkit {

namespace {

// What a control shows, as a screen reader reads it: its text, after its name where the name
// says something else (an edit's label).
QString Spoken(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    QAccessibleTextInterface* text = accessible != nullptr ? accessible->textInterface() : nullptr;
    if (text == nullptr) {
        return {};
    }
    const QString shown = text->text(0, text->characterCount()).trimmed();
    const QString name = accessible->text(QAccessible::Name).trimmed();
    return shown.isEmpty() || name.isEmpty() || name == shown ? shown : name + u' ' + shown;
}

void Announce(QWidget& origin, const std::vector<QWidget*>& shown) {
    if (!QAccessible::isActive()) {
        return;
    }
    QStringList parts;
    for (QWidget* widget : shown) {
        if (const QString spoken = Spoken(*widget); !spoken.isEmpty()) {
            parts << spoken;
        }
    }
    if (parts.isEmpty()) {
        return;
    }
    // One sentence each; a caption that ends a sentence itself ("Comments?") keeps its mark.
    QString message;
    for (const QString& part : parts) {
        if (!message.isEmpty()) {
            message += QStringView(u".?!:").contains(message.back()) ? u" " : u". ";
        }
        message += part;
    }
    Notify(origin, message);
}

}  // namespace

void InstallAnnouncer() {
    static const bool installed = [] {
        SetAnnouncer(&Announce);
        return true;
    }();
    (void)installed;
}

}  // namespace kalvora::toolkit
