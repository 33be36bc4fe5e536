/*
 * Runs one payroll row through the worksheet's own actions, with this class standing in for the
 * window's fields. Run resets every field to its starting text, types in the row's inputs, commits
 * the gold price and then calculates. ShowWarning keeps only the first warning, and a conversion
 * error becomes the message only if no warning came first. Figures, Owed and Message read the
 * state that Run leaves.
 */
#include "batch/RowWorksheet.h"

#include "base/ErrorReportText.h"
#include "worksheet/Exception.h"
#include "worksheet/Worksheet.h"

namespace kalvora::batch {

namespace {

// The window's starting texts.
constexpr std::string_view StartingText(Field field) {
    switch (field) {
        case Field::inYear:
        case Field::outYear:
        case Field::sisa:
        case Field::wajib:
            return "";
        default:
            return "0";
    }
}

// Turns each NUL into the two characters backslash and zero, so a three-byte "a", NUL, "b" becomes
// the four characters a\0b.
std::string WithNulShown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        if (c == '\0') {
            shown += "\\0";
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

void RowWorksheet::Run(std::span<const std::optional<std::string_view>, kInputCount> inputs) {
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        // Cleared, then appended: assigning the short constant makes GCC 12 at -O3 warn of an
        // overlapping copy that cannot happen (-Wrestrict).
        texts_[field].clear();
        texts_[field].append(StartingText(static_cast<Field>(field)));
    }
    for (std::size_t input = 0; input < kInputCount; ++input) {
        if (inputs[input]) {
            texts_[static_cast<std::size_t>(kInputFields[input])] = *inputs[input];
        }
    }
    message_.clear();
    warned_ = false;

    try {
        CommitGoldPrice(*this);
        // Calculate is skipped once the commit has warned, so that warning stays the row's answer.
        if (!warned_) {
            Calculate(*this);
        }
    } catch (const EConvertError& error) {
        // The error report's sentence, whole: the window's report ends at an embedded NUL, a
        // file's message shows it as \0.
        if (!warned_) {
            message_ = ErrorReportText(WithNulShown(error.Message()));
        }
    }
    // A message from a warning or an error empties nisab through zakatYear, so a message row
    // writes only empty figures.
    if (!message_.empty()) {
        for (std::size_t field = kFirstFigure; field < kFieldCount; ++field) {
            texts_[field].clear();
        }
    }
}

bool RowWorksheet::Owed() const {
    // An exact match on wajib's text; after a message wajib is empty, so this is false.
    return texts_[static_cast<std::size_t>(Field::wajib)] == texts::kZakatOwed;
}

void RowWorksheet::Clear() {
    for (std::size_t field = kFirstFigure; field < kFieldCount; ++field) {
        texts_[field].clear();
    }
    message_.clear();
}

std::span<const std::string, kFigureCount> RowWorksheet::Figures() const {
    return std::span<const std::string, kFieldCount>(texts_).last<kFigureCount>();
}

std::string RowWorksheet::FieldText(Field field) const {
    return texts_[static_cast<std::size_t>(field)];
}

void RowWorksheet::SetFieldText(Field field, std::string_view text) {
    texts_[static_cast<std::size_t>(field)] = text;
}

// There is no focus to move in a batch, so the call does nothing.
void RowWorksheet::MoveFocus(FocusTarget) {}

void RowWorksheet::ShowWarning(std::string_view message) {
    if (!warned_) {
        warned_ = true;
        message_ = message;
    }
}

}  // namespace kalvora::batch
