/*
 * Maps Qt key codes onto the virtual-key codes the dialog-key rules use, sorts those codes into
 * navigation classes, and turns Qt modifier flags into a ShiftState. VirtualKeyCode feeds
 * ClassOfKey, where 0 and any unlisted code get no class.
 */
#include "ui/toolkit/kernel/KeyCodes.h"

#include <QKeyEvent>

namespace kalvora::toolkit {

std::uint16_t VirtualKeyCode(int qtKey) {
    // Tab and Backtab both give vk::Tab, so the Shift of Shift+Tab survives only in the modifiers.
    switch (qtKey) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return vk::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::Enter;
        case Qt::Key_Escape:
            return vk::Escape;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Cancel:
            return vk::Cancel;
        case Qt::Key_Execute:
            return vk::Execute;
        default:
            break;
    }
    // Letters and digits share their codes with the virtual keys.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<std::uint16_t>(qtKey);
    }
    // Every other key, such as F1 or Space, gives 0.
    return 0;
}

std::uint16_t VirtualKeyCode(const QKeyEvent& event) {
    return VirtualKeyCode(event.key());
}

// Only Tab, the four arrows and the four command keys have a class; letter and digit codes have
// none.
std::optional<KeyClass> ClassOfKey(std::uint16_t keyCode) {
    switch (keyCode) {
        case vk::Tab:
            return KeyClass::Tab;
        case vk::Left:
        case vk::Up:
        case vk::Right:
        case vk::Down:
            return KeyClass::Arrows;
        case vk::Enter:
        case vk::Escape:
        case vk::Cancel:
        case vk::Execute:
            return KeyClass::AllKeys;
        default:
            return std::nullopt;
    }
}

// An empty optional compares unequal to Arrows, so unclassified codes give false.
bool IsArrowKey(std::uint16_t keyCode) {
    return ClassOfKey(keyCode) == KeyClass::Arrows;
}

// Only Shift, Control and Alt are read; other modifier flags are dropped.
ShiftState ToShiftState(Qt::KeyboardModifiers modifiers) {
    return {.Shift = modifiers.testFlag(Qt::ShiftModifier),
            .Ctrl = modifiers.testFlag(Qt::ControlModifier),
            .Alt = modifiers.testFlag(Qt::AltModifier)};
}

}  // namespace kalvora::toolkit
