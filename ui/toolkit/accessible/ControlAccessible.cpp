#include "ui/toolkit/accessible/ControlAccessible.h"

#include <QApplication>
#include <QWidget>

#include "ui/toolkit/kernel/Control.h"
#include "ui/toolkit/kernel/ErrorGuard.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit {

bool TakesInput(const QWidget& widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return widget.isEnabled() && (modal == nullptr || modal == widget.window());
}

ControlAccessible::ControlAccessible(QWidget* widget, TWinControl& control, QAccessible::Role role)
    : QAccessibleWidget(widget, role), control_(control) {}

QAccessible::State ControlAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = control_.TabStop();
    state.disabled = !TakesInput(*widget());
    return state;
}

QStringList ControlAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    names.removeAll(setFocusAction());  // Qt's own would set the focus behind our back
    if (TakesFocus()) {
        names << setFocusAction();
    }
    return names;
}

void ControlAccessible::doAction(const QString& action) {
    if (action != setFocusAction()) {
        QAccessibleWidget::doAction(action);
        return;
    }
    // A focus move like a handler's: the exit handler of the control that loses the focus
    // runs, and may move the focus elsewhere or fail into the error report. It runs once the
    // caller has its answer: the handler may open a warning box, whose modal loop must not hold
    // a screen reader that waits for the answer of its call.
    if (TakesFocus()) {
        QMetaObject::invokeMethod(
            widget(),
            [this] {
                if (TakesFocus()) {
                    RunGuarded(
                        [this] { control_.Form()->FocusControl(control_, FocusCause::Program); });
                }
            },
            Qt::QueuedConnection);
    }
}

bool ControlAccessible::TakesFocus() const {
    return control_.TabStop() && control_.CanFocus() && control_.Form() != nullptr &&
           TakesInput(*widget());
}

}  // namespace kalvora::toolkit
