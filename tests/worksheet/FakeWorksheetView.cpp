/*
 * Keeps a map of field texts and an ordered log of calls, so tests can drive worksheet logic
 * through the WorksheetView interface and then check both the final texts and the exact order of
 * calls. SetFieldText changes a text and logs it. MoveFocus and ShowWarning only log. FieldText
 * reads the map without logging. The NameOf and Describe helpers turn logged events into readable
 * lines for failure messages.
 */
#include "FakeWorksheetView.h"

namespace kalvora::testing {

std::map<Field, std::string> StartingTexts() {
    // Ten input fields and both zakat fields start as "0", while inYear, outYear, sisa and wajib
    // start empty.
    return {
        {Field::inMonth, "0"},   {Field::transport, "0"}, {Field::dapur, "0"},
        {Field::pln, "0"},       {Field::pam, "0"},       {Field::phone, "0"},
        {Field::spp, "0"},       {Field::lain, "0"},      {Field::emas, "0"},
        {Field::nisab, "0"},     {Field::inYear, ""},     {Field::outYear, ""},
        {Field::sisa, ""},       {Field::wajib, ""},      {Field::zakatMonth, "0"},
        {Field::zakatYear, "0"},
    };
}

FakeWorksheetView::FakeWorksheetView() : texts_(StartingTexts()) {}

std::string FakeWorksheetView::FieldText(Field field) const {
    // at throws std::out_of_range for a field with no entry; each field listed in StartingTexts
    // has an entry from construction on.
    return texts_.at(field);
}

void FakeWorksheetView::SetFieldText(Field field, std::string_view text) {
    texts_[field] = text;
    // Event members that do not apply to the kind are left empty, and the defaulted operator==
    // compares them too, so expected events must leave them the same way.
    events_.push_back({EventKind::TextSet, field, {}, std::string(text)});
}

void FakeWorksheetView::MoveFocus(FocusTarget target) {
    events_.push_back({EventKind::FocusMoved, {}, target, {}});
}

void FakeWorksheetView::ShowWarning(std::string_view message) {
    events_.push_back({EventKind::WarningShown, {}, {}, std::string(message)});
}

std::string_view NameOf(Field field) {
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
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return "?";
}

std::string_view NameOf(FocusTarget target) {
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
    return "?";
}

std::string Describe(const FakeWorksheetView::Event& event) {
    switch (event.Kind) {
        case EventKind::TextSet:
            // For example, a TextSet on pln with "5" reads SetFieldText(pln, "5").
            return "SetFieldText(" + std::string(NameOf(event.Field)) + ", \"" + event.Text + "\")";
        case EventKind::FocusMoved:
            return "MoveFocus(" + std::string(NameOf(event.Target)) + ")";
        case EventKind::WarningShown:
            return "ShowWarning(\"" + event.Text + "\")";
    }
    return {};
}

std::string Describe(const std::vector<FakeWorksheetView::Event>& events) {
    std::string out;
    for (const auto& event : events) {
        // Each event goes on its own line, indented two spaces; an empty list gives an empty
        // string.
        out += "  " + Describe(event) + "\n";
    }
    return out;
}

}  // namespace kalvora::testing
