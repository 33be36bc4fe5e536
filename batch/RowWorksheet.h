#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "batch/InputColumns.h"
#include "worksheet/WorksheetView.h"

namespace kalvora::batch {

// The result columns, in the order they are written: the worksheet's fields from nisab to
// zakatYear, then the row's message.
inline constexpr std::size_t kFigureCount = 7;
inline constexpr std::array<std::string_view, kFigureCount + 1> kResultNames = {
    "nisab", "inYear", "outYear", "sisa", "wajib", "zakatMonth", "zakatYear", "pesan",
};
inline constexpr std::size_t kVerdictFigure = 4;
inline constexpr std::size_t kZakatMonthFigure = 5;
inline constexpr std::size_t kZakatYearFigure = 6;

// One row as the window does it: a fresh worksheet with the window's starting texts, the row's
// texts typed into the input fields as they stand, the gold price committed as leaving emas does,
// then Hitung pressed, both through the worksheet's own actions. The first warning or conversion
// error is the row's answer: it ends the row, and the figures are then all empty.
class RowWorksheet final : public WorksheetView {
  public:
    // Works out one row; `inputs[i]` is the text of kInputFields[i], or nothing for a column the
    // file does not have (the field keeps its starting text).
    void Run(std::span<const std::optional<std::string_view>, kInputCount> inputs);

    // After Run: the figures nisab ... zakatYear, as the window shows them with the process-wide
    // separators, all empty when there is a message.
    std::span<const std::string, kFigureCount> Figures() const;
    // After Run: whether the verdict is that zakat is owed.
    bool Owed() const;
    // Empties the figures and the message, for a row that is not worked out.
    void Clear();
    // After Run: the first warning's text, or the conversion error's message as the error report
    // words it, whole, with an embedded NUL shown as \0; empty when the row was worked out.
    const std::string& Message() const { return message_; }

    std::string FieldText(Field field) const override;
    void SetFieldText(Field field, std::string_view text) override;
    void MoveFocus(FocusTarget target) override;
    void ShowWarning(std::string_view message) override;

  private:
    static constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::zakatYear) + 1;
    static constexpr std::size_t kFirstFigure = static_cast<std::size_t>(Field::nisab);
    static_assert(kFieldCount - kFirstFigure == kFigureCount);

    std::array<std::string, kFieldCount> texts_;
    std::string message_;
    bool warned_ = false;
};

}  // namespace kalvora::batch
