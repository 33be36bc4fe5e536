#pragma once

#include <string>
#include <string_view>

namespace kalvora {

// The sixteen worksheet fields, named after the main window's controls. Every amount lives only
// as the text of one of these; the worksheet keeps no numbers of its own.
enum class Field {
    inMonth,
    transport,
    dapur,
    pln,
    pam,
    phone,
    spp,
    lain,
    emas,
    nisab,
    inYear,
    outYear,
    sisa,
    wajib,  // a label's caption, not an edit box
    zakatMonth,
    zakatYear,
};

// The controls a worksheet action may send the focus to.
enum class FocusTarget { inMonth, transport, emas, hitungButton };

// What the worksheet needs from the window that shows it.
class WorksheetView {
  public:
    virtual ~WorksheetView() = default;

    // The current text of an edit field (or the caption of wajib), exactly as shown.
    virtual std::string FieldText(Field field) const = 0;
    // Replaces the whole text of an edit field, read-only or not, or the caption of wajib.
    virtual void SetFieldText(Field field, std::string_view text) = 0;
    // Gives the control the focus; an edit entered this way has its whole text selected.
    virtual void MoveFocus(FocusTarget target) = 0;
    // Shows the warning box and returns once the user has dismissed it.
    virtual void ShowWarning(std::string_view message) = 0;
};

}  // namespace kalvora
