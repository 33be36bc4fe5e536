/*
 * Turns each Field and FocusTarget into the name of its control, spelled exactly like the
 * enumerator, as a view of a string literal that stays valid after the call returns.
 */
#include "worksheet/WorksheetView.h"

namespace kalvora {

std::string_view ControlName(Field field) {
    switch (field) {
        case Field::inMonth:
            return "inMonth";
        case Field::transport:
            return "transport";
        case Field::dapur:
            return "dapur";
        case Field::pln:
            return "pln";
        case Field::pam:
            return "pam";
        case Field::phone:
            return "phone";
        case Field::spp:
            return "spp";
        case Field::lain:
            return "lain";
        case Field::emas:
            return "emas";
        case Field::nisab:
            return "nisab";
        case Field::inYear:
            return "inYear";
        case Field::outYear:
            return "outYear";
        case Field::sisa:
            return "sisa";
        case Field::wajib:
            return "wajib";
        case Field::zakatMonth:
            return "zakatMonth";
        case Field::zakatYear:
            return "zakatYear";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer;
    // the caller then gets an empty name.
    return {};
}

// The three targets that share a name with a Field give the same text; hitungButton names a button
// that has no Field.
std::string_view ControlName(FocusTarget target) {
    switch (target) {
        case FocusTarget::inMonth:
            return "inMonth";
        case FocusTarget::transport:
            return "transport";
        case FocusTarget::emas:
            return "emas";
        case FocusTarget::hitungButton:
            return "hitungButton";
    }
    return {};
}

}  // namespace kalvora
