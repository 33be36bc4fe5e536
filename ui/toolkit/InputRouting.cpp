#include "ui/toolkit/InputRouting.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <optional>
#include <utility>

#include "ui/toolkit/ErrorGuard.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/KeyCodes.h"
#include "ui/toolkit/ModalBox.h"
#include "ui/toolkit/TabWalk.h"

namespace kalvora::toolkit {

namespace {

// The modifiers of the key press being routed, or null between key presses. Key presses nest
// only through modal loops, and each restores the outer one's state when it is done.
const ShiftState* routedKeyState = nullptr;

FocusCause KeyboardCause(WalkDirection direction) {
    return direction == WalkDirection::Forward ? FocusCause::Tab : FocusCause::Backtab;
}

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
    DialogKeyNotification notification{
        .KeyCode = keyCode, .KeyData = keys.Alt ? kAltKeyDataBit : 0u, .Result = 0};
    struct RestoreKeyState {
        const ShiftState* Outer;
        ~RestoreKeyState() { routedKeyState = Outer; }
    } restore{std::exchange(routedKeyState, &keys)};
    form.DialogKey(notification);
    return notification.Result != 0;
}

}  // namespace

ShiftState KeyboardState() {
    if (routedKeyState != nullptr) {
        return *routedKeyState;
    }
    return ToShiftState(QGuiApplication::keyboardModifiers());
}

void WindowDialogKey(TForm& form, DialogKeyNotification& notification) {
    const ShiftState keys = KeyboardState();
    TWinControl* active = form.ActiveControl();
    if (!keys.Alt && !keys.Ctrl && notification.KeyCode == vk::Tab) {
        const auto direction = keys.Shift ? WalkDirection::Backward : WalkDirection::Forward;
        if (TWinControl* next =
                FindNextControl(form.WalkList(), form, active, direction, WalkMode::TabStops)) {
            form.FocusControl(*next, KeyboardCause(direction));
        }
        notification.Result = 1;
        return;
    }
    if (!keys.Alt && IsArrowKey(notification.KeyCode)) {
        if (active == nullptr) {
            return;
        }
        const bool forward = notification.KeyCode == vk::Right || notification.KeyCode == vk::Down;
        const auto direction = forward ? WalkDirection::Forward : WalkDirection::Backward;
        if (TWinControl* next =
                FindNextControl(*active->Parent(), active, direction, WalkMode::Siblings)) {
            form.FocusControl(*next, KeyboardCause(direction));
        }
        notification.Result = 1;
        return;
    }
    form.OfferToChildren(notification);
}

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
    const unsigned generation = ModalBoxGeneration();
    RunGuarded([&] { receiver.Form()->FocusControl(receiver, FocusCause::Mouse); });
    return ModalBoxGeneration() == generation;
}

}  // namespace kalvora::toolkit
