#pragma once

#include "ui/toolkit/accessible/ControlAccessible.h"

class QLineEdit;

namespace kalvora::toolkit {

// A single-line edit: its text, caret and selection to read, and its text to write unless it is
// read-only. The selection, the caret and the text change only while the window takes input,
// as typing would.
class EditAccessible : public ControlAccessible,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
  public:
    EditAccessible(QLineEdit* line, TWinControl& control);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    // Every edit can be edited in general; a read-only one says so besides.
    QAccessible::State state() const override;

    // The text interface. An edit has one selection at most.
    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    int characterCount() const override;
    // Offset -2 stands for the caret.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int* start, int* end) const override;

    // The editable text interface, refused by a read-only edit and by a blocked window.
    void deleteText(int start, int end) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int start, int end, const QString& text) override;

  private:
    QLineEdit& Line() const;
    int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    void Write(const QString& text);
    int CharacterMiddle(int offset) const;
};

}  // namespace kalvora::toolkit
