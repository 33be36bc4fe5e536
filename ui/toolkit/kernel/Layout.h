#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "ui/toolkit/appearance/FontChoice.h"

namespace kalvora::toolkit {

class TControl;

enum class TextColor { WindowText, Blue };
enum class Bevel { None, Lowered, Raised };

// Properties that only some kinds of control take; a row leaves the rest at their defaults.
struct ControlStyle {
    const FontChoice* Font = nullptr;  // null: the form's font
    TextColor Color = TextColor::WindowText;
    bool ReadOnly = false;           // edits
    bool Default = false;            // buttons
    bool Cancel = false;             // buttons
    int ModalResult = 0;             // buttons
    bool WordWrap = false;           // labels
    bool HandCursor = false;         // labels
    Bevel BevelOuter = Bevel::None;  // panels
    Bevel BevelInner = Bevel::None;  // panels
    // Controls (space separated names) whose captions name this one for assistive technology.
    std::string_view LabeledBy = {};
    // A live result: what the program writes into it is announced to assistive technology once
    // the handler is done, while the focus stays where it was (see Announcements).
    bool Live = false;
    // The picture an image shows: a function that gives its XPM data.
    const char* const* (*Picture)() = nullptr;
};

using ControlFactory = std::unique_ptr<TControl> (*)();

template <class T>
std::unique_ptr<TControl> Make() {
    return std::make_unique<T>();
}

inline constexpr int kNoTabOrder = -1;

// One control of a window's layout table. Controls are placed in row order, which is their
// creation order; a parent row comes before its children. Positions are pixels at 96 dpi,
// relative to the parent's client area.
struct ControlRow {
    std::string_view Name = {};
    ControlFactory Kind = nullptr;
    std::string_view Parent = {};  // empty: the form itself
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string_view Caption = {};
    int TabOrder = kNoTabOrder;
    ControlStyle Style = {};
};

enum class BorderStyle {
    Single,  // fixed size, title bar with minimize, maximize and close
    Dialog,  // fixed size, title bar with close only
};

enum class FormPosition {
    DesktopCenter,  // centered on the rectangle spanning all screens, the first time it is shown
    ScreenCenter,   // centered on the active window's screen, the first time it is shown
};

struct FormProperties {
    std::string_view Name;
    std::string_view Caption;
    int ClientWidth = 0;
    int ClientHeight = 0;
    toolkit::BorderStyle BorderStyle = toolkit::BorderStyle::Single;
    FormPosition Position = FormPosition::DesktopCenter;
    const FontChoice* Font = nullptr;
};

// Throws ELayoutError when a row has no name or kind, repeats a name (the form's included), or
// names a parent that is not listed before it.
void CheckLayout(std::string_view formName, std::span<const ControlRow> rows);

}  // namespace kalvora::toolkit
