#include "ui/toolkit/accessible/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ui/toolkit/accessible/LabelAccessible.h"
#include "ui/toolkit/accessible/MessageBoxAccessible.h"
#include "ui/toolkit/kernel/Control.h"
#include "ui/toolkit/kernel/ErrorGuard.h"
#include "ui/toolkit/kernel/Form.h"
#include "ui/toolkit/kernel/InputRouting.h"
#include "ui/toolkit/kernel/RoutedWidget.h"

namespace kalvora::toolkit {

namespace {

// Whether the widget's window takes input: not while a modal box of the program is shown, which
// blocks every other window without disabling it.
bool TakesInput(const QWidget& widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return widget.isEnabled() && (modal == nullptr || modal == widget.window());
}

// A windowed control as assistive technology sees it: focusable when it is a tab stop, and
// focused from outside only through its window's focus model.
class ControlAccessible : public QAccessibleWidget {
  public:
    ControlAccessible(QWidget* widget, TWinControl& control, QAccessible::Role role)
        : QAccessibleWidget(widget, role), control_(control) {}

    // A control of a window that a modal box blocks is not enabled, as for the mouse.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = control_.TabStop();
        state.disabled = !TakesInput(*widget());
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        names.removeAll(setFocusAction());  // Qt's own would set the focus behind our back
        if (TakesFocus()) {
            names << setFocusAction();
        }
        return names;
    }

    void doAction(const QString& action) override {
        if (action != setFocusAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // A focus move like a handler's: the exit handler of the control that loses the focus
        // runs, and may move the focus elsewhere or fail into the error report. It runs once
        // the caller has its answer: the handler may open a warning box, whose modal loop must
        // not hold a screen reader that waits for the answer of its call.
        if (TakesFocus()) {
            QMetaObject::invokeMethod(
                widget(),
                [this] {
                    if (TakesFocus()) {
                        RunGuarded([this] {
                            control_.Form()->FocusControl(control_, FocusCause::Program);
                        });
                    }
                },
                Qt::QueuedConnection);
        }
    }

  protected:
    TWinControl& Control() const { return control_; }

  private:
    bool TakesFocus() const {
        return control_.TabStop() && control_.CanFocus() && control_.Form() != nullptr &&
               TakesInput(*widget());
    }

    TWinControl& control_;
};

// A single-line edit: its text, caret and selection to read, and its text to write unless it is
// read-only.
class EditAccessible : public ControlAccessible,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
  public:
    EditAccessible(QLineEdit* line, TWinControl& control)
        : ControlAccessible(line, control, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return ControlAccessible::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value && !Line().text().isEmpty()) {
            return Line().text();
        }
        return ControlAccessible::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            ControlAccessible::setText(kind, text);
        } else {
            Write(text);
        }
    }

    // Every edit can be edited in general; a read-only one says so besides.
    QAccessible::State state() const override {
        QAccessible::State state = ControlAccessible::state();
        state.editable = true;
        state.readOnly = Line().isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface. An edit has one selection at most; the selection and the caret move
    // only while the window takes input.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Line().hasSelectedText()) {
            *start = Line().selectionStart();
            *end = *start + Line().selectionLength();
        }
    }
    int selectionCount() const override { return Line().hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0 && TakesInput(Line())) {
            Line().deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0 && TakesInput(Line())) {
            Line().setSelection(start, end - start);
        }
    }
    int cursorPosition() const override { return Line().cursorPosition(); }
    void setCursorPosition(int position) override {
        if (TakesInput(Line())) {
            Line().setCursorPosition(position);
        }
    }
    QString text(int start, int end) const override {
        return start <= end ? Line().text().mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(Line().text().size()); }

    // Offset -2 stands for the caret.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return QAccessibleTextInterface::textAtOffset(AtCaret(offset), boundary, start, end);
    }

    // Where a character stands on the screen. The edit places its text (margins, scrolling) and
    // tells the caret position nearest to a point; the boundary between characters i and i + 1
    // of that answer lies at the middle of character i, which a search finds.
    QRect characterRect(int offset) const override {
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
    int offsetAtPoint(const QPoint& point) const override {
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
    void scrollToSubstring(int start, int end) override {
        // The edit scrolls to show its caret: the end first, then the start.
        setCursorPosition(end);
        setCursorPosition(start);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;  // plain text: no attributes
        return {};
    }

    // The editable text interface, refused by a read-only edit and by a blocked window, as
    // typing would be.
    void deleteText(int start, int end) override {
        Write(Line().text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        Write(Line().text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        Write(Line().text().replace(start, end - start, text));
    }

  private:
    QLineEdit& Line() const { return *static_cast<QLineEdit*>(widget()); }

    int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }

    void Write(const QString& text) {
        if (!Line().isReadOnly() && TakesInput(Line())) {
            Line().setText(text);
        }
    }

    // The x (widget coordinates) where the caret position nearest to a point turns from
    // `offset` to `offset + 1`.
    int CharacterMiddle(int offset) const {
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
};

// A push button: pressed through Qt's press action; Enter is its key while it is marked.
class ButtonAccessible : public ControlAccessible {
  public:
    ButtonAccessible(QPushButton* button, TWinControl& control)
        : ControlAccessible(button, control, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        QString text;
        if (kind == QAccessible::Name) {
            text = Button().accessibleName();
            if (text.isEmpty()) {
                text = QString(Button().text()).remove(u'&');
            }
        } else if (kind == QAccessible::Accelerator) {
            text = Button().isDefault()
                       ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                       : QKeySequence::mnemonic(Button().text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? ControlAccessible::text(kind) : text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = ControlAccessible::state();
        state.pressed = Button().isDown();
        state.defaultButton = Button().isDefault();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (TakesInput(Button())) {
            names << pressAction();
        }
        return names + ControlAccessible::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            ControlAccessible::doAction(action);
        } else if (TakesInput(Button())) {
            // Pressed as a mouse press would: the button takes the focus first, so the exit
            // handler of the control that had it runs (the gold price is committed before
            // Hitung reads the nisab), and a box that handler opens cancels the click. Queued,
            // like the focus action, so that a modal box does not hold the caller.
            QMetaObject::invokeMethod(
                widget(),
                [this] {
                    if (TakesInput(Button()) && BeforeMousePress(Control())) {
                        Button().animateClick();  // shown pressed for a moment, then clicked
                    }
                },
                Qt::QueuedConnection);
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() && !Button().shortcut().isEmpty()) {
            return {Button().shortcut().toString(QKeySequence::NativeText)};
        }
        return {};
    }

  private:
    QPushButton& Button() const { return *static_cast<QPushButton*>(widget()); }
};

// Our interface for the widget of an edit or a push button, for a caption placed on one of our
// controls (a label showing plain text) and for a message box; Qt's own for anything else.
QAccessibleInterface* InterfaceFor(const QString&, QObject* object) {
    if (auto* box = qobject_cast<QMessageBox*>(object)) {
        return new MessageBoxAccessible(box);
    }
    if (auto* label = qobject_cast<QLabel*>(object)) {
        const bool caption = label->textFormat() == Qt::PlainText &&
                             dynamic_cast<const ControlWidget*>(label->parentWidget()) != nullptr;
        return caption ? new LabelAccessible(label) : nullptr;
    }
    const auto* owner = dynamic_cast<const ControlWidget*>(object);
    if (owner == nullptr) {
        return nullptr;
    }
    if (auto* line = qobject_cast<QLineEdit*>(object)) {
        return new EditAccessible(line, owner->Control());
    }
    if (auto* button = qobject_cast<QPushButton*>(object)) {
        return new ButtonAccessible(button, owner->Control());
    }
    return nullptr;
}

// Tells assistive technology that the edits and buttons of a window stop or start taking input
// as a modal box blocks or releases the window: their enabled state changes.
class BlockingNotifier : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool blocking =
            event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked;
        if (blocking && watched->isWidgetType() && QAccessible::isActive()) {
            NotifyControlsOf(*static_cast<QWidget*>(watched));
        }
        return false;
    }

  private:
    static void NotifyControlsOf(QWidget& window) {
        QAccessible::State changed;
        changed.disabled = true;
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (dynamic_cast<ControlAccessible*>(QAccessible::queryAccessibleInterface(widget))) {
                QAccessibleStateChangeEvent event(widget, changed);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
};

}  // namespace

void InstallAccessibleInterfaces() {
    // Qt asks the factory installed last first, so ours comes after QApplication's own.
    static const bool installed = [] {
        QAccessible::installFactory(&InterfaceFor);
        QCoreApplication::instance()->installEventFilter(
            new BlockingNotifier(QCoreApplication::instance()));
        return true;
    }();
    (void)installed;
}

}  // namespace kalvora::toolkit
