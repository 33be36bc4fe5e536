#include "ui/toolkit/accessible/ButtonAccessible.h"

#include <QKeySequence>
#include <QPushButton>

#include "ui/toolkit/kernel/InputRouting.h"

namespace kalvora::toolkit {

ButtonAccessible::ButtonAccessible(QPushButton* button, TWinControl& control)
    : ControlAccessible(button, control, QAccessible::Button) {}

QString ButtonAccessible::text(QAccessible::Text kind) const {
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

QAccessible::State ButtonAccessible::state() const {
    QAccessible::State state = ControlAccessible::state();
    state.pressed = Button().isDown();
    state.defaultButton = Button().isDefault();
    return state;
}

QStringList ButtonAccessible::actionNames() const {
    QStringList names;
    if (TakesInput(Button())) {
        names << pressAction();
    }
    return names + ControlAccessible::actionNames();
}

void ButtonAccessible::doAction(const QString& action) {
    if (action != pressAction()) {
        ControlAccessible::doAction(action);
    } else if (TakesInput(Button())) {
        // Pressed as a mouse press would: the button takes the focus first, so the exit handler
        // of the control that had it runs (the gold price is committed before Hitung reads the
        // nisab), and a box that handler opens cancels the click. Queued, like the focus action,
        // so that a modal box does not hold the caller.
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

QStringList ButtonAccessible::keyBindingsForAction(const QString& action) const {
    if (action == pressAction() && !Button().shortcut().isEmpty()) {
        return {Button().shortcut().toString(QKeySequence::NativeText)};
    }
    return {};
}

QPushButton& ButtonAccessible::Button() const {
    return *static_cast<QPushButton*>(widget());
}

}  // namespace kalvora::toolkit
