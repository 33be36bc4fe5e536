#include "ui/toolkit/kernel/InputRouting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <optional>

#include "ui/toolkit/kernel/ErrorGuard.h"
#include "ui/toolkit/kernel/Form.h"
#include "ui/toolkit/kernel/KeyCodes.h"

namespace kalvora::toolkit {

namespace {

// Counts the modal boxes opened so far: a mouse press compares it before and after its focus
// move to learn whether a box opened meanwhile.
unsigned modalBoxGeneration = 0;

// Turns a key press into a dialog-key notification for the window, unless the focused control
// keeps the key for itself. Returns true when the window consumed it.
bool DeliverKeyPress(TForm& form, const QKeyEvent& event) {
    const ShiftState keys = ToShiftState(event.modifiers());
    const std::uint16_t keyCode = VirtualKeyCode(event);
    if (!keys.Alt) {
        // Without Alt only the navigation keys are offered, and only when the focused control
        // does not keep their class for itself.
        const std::optional<KeyClass> keyClass = ClassOfKey(keyCode);
        const TWinControl* active = form.ActiveControl();
        if (!keyClass || (active != nullptr && active->KeepsKey(*keyClass))) {
            return false;
        }
    }
    DialogKeyNotification notification{.KeyCode = keyCode,
                                       .KeyData = keys.Alt ? kAltKeyDataBit : 0u,
                                       .Result = 0,
                                       .Modifiers = keys};
    form.DialogKey(notification);
    return notification.Result != 0;
}

}  // namespace

bool RouteKeyPress(TWinControl& receiver, const QKeyEvent& event) {
    bool consumed = false;
    if (!RunGuarded([&] { consumed = DeliverKeyPress(*receiver.Form(), event); })) {
        return true;  // the handler failed and was reported; the key is spent
    }
    return consumed;
}

bool BeforeMousePress(TWinControl& receiver) {
    if (!receiver.TakesFocusOnMousePress() || !receiver.CanFocus()) {
        return true;
    }
    const unsigned generation = modalBoxGeneration;
    RunGuarded([&] { receiver.Form()->FocusControl(receiver, FocusCause::Mouse); });
    return modalBoxGeneration == generation;
}

void CancelPendingMousePress() {
    ++modalBoxGeneration;
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isDown()) {
            button->setDown(false);
        }
    }
}

}  // namespace kalvora::toolkit
