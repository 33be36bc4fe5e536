#include "ui/toolkit/accessible/EditAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>

#include "ui/toolkit/accessible/PlainTextRun.h"

namespace kalvora::toolkit {

EditAccessible::EditAccessible(QLineEdit* line, TWinControl& control)
    : ControlAccessible(line, control, QAccessible::EditableText) {}

void* EditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return ControlAccessible::interface_cast(type);
}

QString EditAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value && !Line().text().isEmpty()) {
        return Line().text();
    }
    return ControlAccessible::text(kind);
}

void EditAccessible::setText(QAccessible::Text kind, const QString& text) {
    if (kind != QAccessible::Value) {
        ControlAccessible::setText(kind, text);
    } else {
        Write(text);
    }
}

QAccessible::State EditAccessible::state() const {
    QAccessible::State state = ControlAccessible::state();
    state.editable = true;
    state.readOnly = Line().isReadOnly();
    state.selectableText = true;
    return state;
}

// The text interface. An edit has one selection at most; the selection and the caret move
// only while the window takes input.
void EditAccessible::selection(int index, int* start, int* end) const {
    *start = *end = 0;
    if (index == 0 && Line().hasSelectedText()) {
        *start = Line().selectionStart();
        *end = *start + Line().selectionLength();
    }
}
int EditAccessible::selectionCount() const {
    return Line().hasSelectedText() ? 1 : 0;
}
void EditAccessible::addSelection(int start, int end) {
    setSelection(0, start, end);
}
void EditAccessible::removeSelection(int index) {
    if (index == 0 && TakesInput(Line())) {
        Line().deselect();
    }
}
void EditAccessible::setSelection(int index, int start, int end) {
    if (index == 0 && TakesInput(Line())) {
        Line().setSelection(start, end - start);
    }
}
int EditAccessible::cursorPosition() const {
    return Line().cursorPosition();
}
void EditAccessible::setCursorPosition(int position) {
    if (TakesInput(Line())) {
        Line().setCursorPosition(position);
    }
}
QString EditAccessible::text(int start, int end) const {
    return start <= end ? Line().text().mid(start, end - start) : QString();
}
int EditAccessible::characterCount() const {
    return static_cast<int>(Line().text().size());
}

QString EditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* start, int* end) const {
    return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundary, start, end);
}
QString EditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                        int* start, int* end) const {
    return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundary, start, end);
}
QString EditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                                     int* end) const {
    return QAccessibleTextInterface::textAtOffset(AtCaret(offset), boundary, start, end);
}

// Where a character stands on the screen. The edit places its text (margins, scrolling) and
// tells the caret position nearest to a point; the boundary between characters i and i + 1
// of that answer lies at the middle of character i, which a search finds.
QRect EditAccessible::characterRect(int offset) const {
    const QString text = Line().text();
    if (offset < 0 || offset >= text.size()) {
        return {};
    }
    const QFontMetrics metrics(Line().font());
    const int width = metrics.horizontalAdvance(text.at(offset));
    const QRect caret = Line().inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect local(CharacterMiddle(offset) - width / 2, caret.top(), width, caret.height());
    return QRect(Line().mapToGlobal(local.topLeft()), local.size());
}
int EditAccessible::offsetAtPoint(const QPoint& point) const {
    // The first character whose right edge lies past the point; none past the text's end or
    // outside the box.
    const QPoint local = Line().mapFromGlobal(point);
    if (!Line().rect().contains(local)) {
        return -1;
    }
    const int x = local.x();
    int low = 0, high = characterCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        const QRect character = characterRect(middle);
        if (Line().mapFromGlobal(character.topLeft()).x() + character.width() <= x) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low < characterCount() ? low : -1;
}
void EditAccessible::scrollToSubstring(int start, int end) {
    // The edit scrolls to show its caret: the end first, then the start.
    setCursorPosition(end);
    setCursorPosition(start);
}
QString EditAccessible::attributes(int offset, int* start, int* end) const {
    return PlainTextRun(offset, characterCount(), start, end);
}

// The editable text interface, refused by a read-only edit and by a blocked window, as
// typing would be.
void EditAccessible::deleteText(int start, int end) {
    Write(Line().text().remove(start, end - start));
}
void EditAccessible::insertText(int offset, const QString& text) {
    Write(Line().text().insert(offset, text));
}
void EditAccessible::replaceText(int start, int end, const QString& text) {
    Write(Line().text().replace(start, end - start, text));
}

QLineEdit& EditAccessible::Line() const {
    return *static_cast<QLineEdit*>(widget());
}

void EditAccessible::Write(const QString& text) {
    if (!Line().isReadOnly() && TakesInput(Line())) {
        Line().setText(text);
    }
}

// The x (widget coordinates) where the caret position nearest to a point turns from
// `offset` to `offset + 1`.
int EditAccessible::CharacterMiddle(int offset) const {
    const int y = Line().height() / 2;
    int low = -(1 << 22), high = 1 << 22;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Line().cursorPositionAt(QPoint(middle, y)) > offset) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

}  // namespace kalvora::toolkit
