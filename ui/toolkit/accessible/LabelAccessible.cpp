/*
 * Exposes a caption label through a read-only text interface built on one string, Caption(): the
 * accessible name when one is set, else the label's text. The Name text and every range read that
 * string, and relations add the buddy as the labelled control.
 */
#include "ui/toolkit/accessible/LabelAccessible.h"

#include <QLabel>

#include "ui/toolkit/accessible/PlainTextRun.h"

namespace kalvora::toolkit {

LabelAccessible::LabelAccessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

void* LabelAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString LabelAccessible::text(QAccessible::Text kind) const {
    return kind == QAccessible::Name ? Caption() : QAccessibleWidget::text(kind);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> LabelAccessible::relations(
    QAccessible::Relation match) const {
    auto related = QAccessibleWidget::relations(match);
    // The Labelled bit may come combined with other flags in match, so it is tested as a mask; a
    // buddy without an accessible interface adds nothing.
    if ((match & QAccessible::Labelled) && Label().buddy() != nullptr) {
        if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(Label().buddy())) {
            related.append({buddy, QAccessible::Labelled});
        }
    }
    return related;
}

void LabelAccessible::selection(int, int* start, int* end) const {
    *start = *end = 0;
}

QString LabelAccessible::text(int start, int end) const {
    // A reversed range gives an empty string; mid clips an end past the caption, so caption "Gold"
    // with 2..10 gives "ld".
    return start <= end ? Caption().mid(start, end - start) : QString();
}

int LabelAccessible::characterCount() const {
    return static_cast<int>(Caption().size());
}

QString LabelAccessible::attributes(int offset, int* start, int* end) const {
    return PlainTextRun(offset, characterCount(), start, end);
}

QLabel& LabelAccessible::Label() const {
    return *static_cast<QLabel*>(widget());
}

QString LabelAccessible::Caption() const {
    const QString name = Label().accessibleName();
    return name.isEmpty() ? Label().text() : name;
}

}  // namespace kalvora::toolkit
