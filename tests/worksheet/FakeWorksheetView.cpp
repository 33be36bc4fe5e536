#include "FakeWorksheetView.h"

namespace kalvora::testing {

std::map<Field, std::string> StartingTexts() {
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
    return texts_.at(field);
}

void FakeWorksheetView::SetFieldText(Field field, std::string_view text) {
    texts_[field] = text;
    events_.push_back({Event::Kind::TextSet, field, {}, std::string(text)});
}

void FakeWorksheetView::MoveFocus(FocusTarget target) {
    events_.push_back({Event::Kind::FocusMoved, {}, target, {}});
}

void FakeWorksheetView::ShowWarning(std::string_view message) {
    events_.push_back({Event::Kind::WarningShown, {}, {}, std::string(message)});
}

std::string Describe(const FakeWorksheetView::Event& event) {
    using Kind = FakeWorksheetView::Event::Kind;
    switch (event.kind) {
        case Kind::TextSet:
            return "SetFieldText(" + std::string(ControlName(event.field)) + ", \"" + event.text +
                   "\")";
        case Kind::FocusMoved:
            return "MoveFocus(" + std::string(ControlName(event.target)) + ")";
        case Kind::WarningShown:
            return "ShowWarning(\"" + event.text + "\")";
    }
    return {};
}

std::string Describe(const std::vector<FakeWorksheetView::Event>& events) {
    std::string out;
    for (const auto& event : events) {
        out += "  " + Describe(event) + "\n";
    }
    return out;
}

}  // namespace kalvora::testing
