#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace kalvora::toolkit {

class TControl;

// A font as a window or control asks for it: a list of faces tried in order (comma separated;
// the first one installed wins) at a pixel height, so that layouts hold at any logical DPI.
struct FontChoice {
    std::string_view families;
    int pixelHeight = 11;
    bool bold = false;
    bool underline = false;
};

enum class TextColor { WindowText, Blue };
enum class Bevel { None, Lowered, Raised };

// Properties that only some kinds of control take; a row leaves the rest at their defaults.
struct ControlStyle {
    const FontChoice* font = nullptr;  // null: the form's font
    TextColor color = TextColor::WindowText;
    bool readOnly = false;           // edits
    bool isDefault = false;          // buttons
    bool isCancel = false;           // buttons
    int modalResult = 0;             // buttons
    bool wordWrap = false;           // labels
    bool handCursor = false;         // labels
    Bevel bevelOuter = Bevel::None;  // panels
    Bevel bevelInner = Bevel::None;  // panels
    // Controls (space separated names) whose captions name this one for assistive technology.
    std::string_view labelledBy = {};
    // Resource path of the picture an image shows.
    std::string_view picture = {};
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
    std::string_view name = {};
    ControlFactory kind = nullptr;
    std::string_view parent = {};  // empty: the form itself
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string_view caption = {};
    int tabOrder = kNoTabOrder;
    ControlStyle style = {};
};

enum class BorderStyle {
    Single,  // fixed size, title bar with minimise, maximise and close
    Dialog,  // fixed size, title bar with close only
};

enum class FormPosition {
    DesktopCenter,  // centred on the rectangle spanning all screens, the first time it is shown
    ScreenCenter,   // centred on the active window's screen, the first time it is shown
};

struct FormProperties {
    std::string_view name;
    std::string_view caption;
    int clientWidth = 0;
    int clientHeight = 0;
    BorderStyle borderStyle = BorderStyle::Single;
    FormPosition position = FormPosition::DesktopCenter;
    const FontChoice* font = nullptr;
};

// Throws ELayoutError when a row has no name or kind, repeats a name (the form's included), or
// names a parent that is not listed before it.
void CheckLayout(std::string_view formName, std::span<const ControlRow> rows);

}  // namespace kalvora::toolkit
