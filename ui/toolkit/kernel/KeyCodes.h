#pragma once

#include <Qt>
#include <cstdint>
#include <optional>

#include "ui/toolkit/kernel/DialogKey.h"

class QKeyEvent;

namespace kalvora::toolkit {

// The virtual-key code of a Qt key press (Shift+Tab arrives as Backtab and is Tab here; the
// keypad's Enter is Enter). Keys the rules never look at give their letter or digit code, or 0.
std::uint16_t VirtualKeyCode(const QKeyEvent& event);
std::uint16_t VirtualKeyCode(int qtKey);

// The class of a navigation key; other keys have none.
std::optional<KeyClass> ClassOfKey(std::uint16_t keyCode);

bool IsArrowKey(std::uint16_t keyCode);

ShiftState ToShiftState(Qt::KeyboardModifiers modifiers);

}  // namespace kalvora::toolkit
