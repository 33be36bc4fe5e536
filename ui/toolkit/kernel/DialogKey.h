#pragma once

#include <cstdint>

namespace kalvora::toolkit {

// Virtual-key codes of the keys the dialog-key rules look at.
namespace vk {
inline constexpr std::uint16_t Cancel = 3;
inline constexpr std::uint16_t Tab = 9;
inline constexpr std::uint16_t Enter = 13;
inline constexpr std::uint16_t Escape = 27;
inline constexpr std::uint16_t Left = 37;
inline constexpr std::uint16_t Up = 38;
inline constexpr std::uint16_t Right = 39;
inline constexpr std::uint16_t Down = 40;
inline constexpr std::uint16_t Execute = 43;
}  // namespace vk

// Bit of the key data that says Alt was held when the key went down.
inline constexpr std::uint32_t kAltKeyDataBit = 1u << 29;

// The classes of keys a control may keep for itself instead of letting the window have them.
enum class KeyClass { Tab, Arrows, AllKeys };

// The modifier keys as the keyboard state reported them for the key press being handled.
struct ShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

// A key press that the focused control does not keep: handed to its window and offered to the
// window's controls until one of them sets Result to a non-zero value. It carries the state of
// the modifier keys at the time of the key press, which the rules test (the push-button rule
// alone takes Alt from the key data).
struct DialogKeyNotification {
    std::uint16_t KeyCode = 0;
    std::uint32_t KeyData = 0;
    std::int32_t Result = 0;
    ShiftState Modifiers = {};
};

}  // namespace kalvora::toolkit
