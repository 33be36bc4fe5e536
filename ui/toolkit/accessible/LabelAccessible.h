#pragma once

#include <QAccessibleWidget>

class QLabel;

namespace kalvora::toolkit {

// A caption of ours (a label showing plain text) as assistive technology reads it: named by its
// accessible name where one is set, else by its own text, and never by the title of the group
// box around it (Qt's fallback for an empty label), so an empty caption says nothing. Its text
// reads through the text interface, as the events of a changing caption announce it; it names
// the control it is the buddy of. Where its characters stand is not told.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit LabelAccessible(QLabel* label);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;

    // The text interface: read only, without selection or caret.
    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override;

  private:
    QLabel& Label() const;
    QString Caption() const;
};

}  // namespace kalvora::toolkit
