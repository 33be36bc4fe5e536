#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace kalvora::payroll {

enum class BoxIcon { Information, Warning };

// One button of a payroll box. Its caption marks the Alt letter with "&" ("&Buka Hasil").
struct BoxButton {
    std::string_view Caption;
    // Runs when the button is pressed; a button that keeps the box open does only this.
    std::function<void()> OnPress = {};
    bool KeepsBoxOpen = false;
};

// Shows a modal box of the payroll door: the application's title, the icon, the message (its
// lines as they are, each shortened and broken as the toolkit's boxes show a message) and the
// buttons in a row, the last of them the default one with the focus. Enter presses the button
// with the focus, Alt and a button's letter presses that button, Esc and the title bar's close
// button press the last one. The message can be selected with the mouse; Ctrl+C copies the
// selection, or without one the whole box as the toolkit's boxes do. Returns the index of the
// button that closed the box.
int ShowPayrollBox(BoxIcon icon, std::string_view message, std::span<const BoxButton> buttons);

}  // namespace kalvora::payroll
