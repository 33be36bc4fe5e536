#include "ui/toolkit/accessible/Announcer.h"

#include <QAccessible>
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
    if (const QString message = AnnouncementOf(shown); !message.isEmpty()) {
        Notify(origin, message);
    }
}

}  // namespace

QString AnnouncementOf(const std::vector<QWidget*>& shown) {
    // One sentence each; a caption that ends a sentence itself ("Comments?") keeps its mark.
    QString message;
    for (QWidget* widget : shown) {
        const QString spoken = Spoken(*widget);
        if (spoken.isEmpty()) {
            continue;
        }
        if (!message.isEmpty()) {
            message += QStringView(u".?!:").contains(message.back()) ? u" " : u". ";
        }
        message += spoken;
    }
    return message;
}

void InstallAnnouncer() {
    static const bool installed = [] {
        SetAnnouncer(&Announce);
        return true;
    }();
    (void)installed;
}

}  // namespace kalvora::toolkit
