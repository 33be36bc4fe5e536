// One row against the window: the same texts typed into a recording view of the whole worksheet,
// the gold price committed and Hitung pressed only when the commit raised no box, with the
// window's default separators; the row's figures must be the window's with grouping removed.
#include "batch/RowWorksheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/SeparatorsGuard.h"
#include "tests/worksheet/FakeWorksheetView.h"
#include "worksheet/Exception.h"
#include "worksheet/NumberSeparators.h"
#include "worksheet/Worksheet.h"

namespace kalvora::batch {
namespace {

using kalvora::testing::EventKind;
using kalvora::testing::FakeWorksheetView;

using Typed = std::vector<std::pair<Field, std::string>>;

// Holds what one side shows for a row. Figures holds nisab, inYear, outYear, sisa, wajib,
// zakatMonth and zakatYear in that order, so index 4 is the verdict text; Box is empty when no box
// was raised.
struct WindowAnswer {
    std::array<std::string, kFigureCount> Figures;  // nisab ... zakatYear, grouping removed
    std::string Box;                                // the first box's text, if any
};

// What the window shows for the texts: the first box it raises, or its figures with "," (the
// grouping character it is given here) taken out.
WindowAnswer AskTheWindow(const Typed& typed) {
    // With a comma as the grouping character, the window's figures carry commas, which are taken
    // out below to leave the form the row's figures can equal.
    SetNumberSeparators({",", "."});
    FakeWorksheetView window;
    for (const auto& [field, text] : typed) {
        window.Type(field, text);
    }
    // Scans every event recorded so far and returns the first warning's text, or nothing.
    const auto firstWarning = [&]() -> std::optional<std::string> {
        for (const FakeWorksheetView::Event& event : window.Events()) {
            if (event.Kind == EventKind::WarningShown) {
                return event.Text;
            }
        }
        return std::nullopt;
    };
    WindowAnswer answer;
    try {
        CommitGoldPrice(window);
        if (const auto warning = firstWarning()) {
            answer.Box = *warning;
            return answer;
        }
        Calculate(window);
        if (const auto warning = firstWarning()) {
            answer.Box = *warning;
            return answer;
        }
    } catch (const EConvertError& error) {
        // A conversion failure in the commit or in Calculate ends the ask; adding the period makes
        // the text match the row's message, for example '' is not a valid integer value.
        answer.Box = error.Message() + ".";  // every conversion message ends in a letter
        return answer;
    }
    for (std::size_t i = 0; i < kFigureCount; ++i) {
        // The fields from nisab on are taken as the kFigureCount figures in order, by adding i to
        // nisab's enum value.
        std::string text =
            window.Texts().at(static_cast<Field>(static_cast<int>(Field::nisab) + i));
        std::erase(text, ',');
        answer.Figures[i] = text;
    }
    // The verdict is text, not a figure: its comma stays.
    answer.Figures[4] = window.Texts().at(Field::wajib);
    return answer;
}

WindowAnswer AskTheRow(const Typed& typed) {
    // No grouping and a point for decimals, so the row's figures take the plain form the window's
    // reach once their commas are removed.
    SetNumberSeparators({"", "."});
    std::array<std::optional<std::string_view>, kInputCount> inputs;
    for (const auto& [field, text] : typed) {
        // Each typed text lands at its field's index; fields that were not typed stay empty
        // optionals.
        inputs[static_cast<std::size_t>(field)] = text;
    }
    RowWorksheet row;
    row.Run(inputs);
    WindowAnswer answer;
    // The row's figures and message fill the same shape as the window's answer, so the two compare
    // field by field.
    std::copy(row.Figures().begin(), row.Figures().end(), answer.Figures.begin());
    answer.Box = row.Message();
    return answer;
}

class RowWorksheetTest : public ::testing::Test {
  private:
    kalvora::testing::SeparatorsGuard separators_;
};

struct RowCase {
    const char* Name;
    Typed Texts;
    std::string Answer;  // the verdict, or the row's message
};

TEST_F(RowWorksheetTest, EachRowIsWhatTheWindowShowsForTheSameTexts) {
    using enum Field;
    // Worked edge cases: income 1047 less transport 1000 leaves 47 a month, 564 a year, which
    // equals nisab 94 × 6, so it is owed. A remainder of 0 is not owed, even against a nisab of
    // −94. In the 32-bit case, sisa 12 × 4294967295 = 51539607540 stays under nisab 94 ×
    // 2147483647 = 201863462818, so it is not owed.
    const RowCase cases[] = {
        {"owed",
         {{inMonth, "5000000"}, {transport, "1000000"}, {emas, "500000"}},
         std::string(texts::kZakatOwed)},
        {"not owed",
         {{inMonth, "2000000"}, {transport, "1000000"}, {emas, "500000"}},
         std::string(texts::kZakatNotOwed)},
        {"remainder equal to the nisab is owed",
         {{inMonth, "1047"}, {transport, "1000"}, {emas, "6"}},
         std::string(texts::kZakatOwed)},
        {"remainder of 0 is never owed",
         {{inMonth, "1000"}, {lain, "1000"}, {emas, "-1"}},
         std::string(texts::kZakatNotOwed)},
        {"expenses above income",
         {{inMonth, "1000000"}, {dapur, "1500000"}, {spp, "500000"}, {emas, "500000"}},
         std::string(texts::kExpensesExceedIncome)},
        {"no income",
         {{inMonth, "0"}, {transport, "1"}, {emas, "500000"}},
         std::string(texts::kInputsRequired)},
        {"no expenses",
         {{inMonth, "5000000"}, {emas, "500000"}},
         std::string(texts::kInputsRequired)},
        {"expenses that cancel out",
         {{inMonth, "5"}, {pln, "3"}, {pam, "-3"}, {emas, "1"}},
         std::string(texts::kInputsRequired)},
        {"gold price 0",
         {{inMonth, "5000000"}, {transport, "1"}, {emas, "0"}},
         std::string(texts::kGoldPriceRequired)},
        {"gold price empty, income empty too",
         {{inMonth, ""}, {emas, ""}},
         std::string(texts::kGoldPriceRequired)},
        {"gold price with grouping",
         {{inMonth, "5000000"}, {transport, "1"}, {emas, "1.500.000"}},
         "'1.500.000' is not a valid integer value."},
        {"an expense emptied",
         {{inMonth, "5000000"}, {phone, ""}, {emas, "500000"}},
         "'' is not a valid integer value."},
        {"income with grouping",
         {{inMonth, "5.000.000"}, {transport, "1"}, {emas, "500000"}},
         "'5.000.000' is not a valid integer value."},
        {"trailing space kept as typed",
         {{inMonth, "5000000 "}, {transport, "1"}, {emas, "500000"}},
         "'5000000 ' is not a valid integer value."},
        {"leading spaces, 00 and hex are integers",
         {{inMonth, "  5000000"}, {transport, "00"}, {dapur, "$10"}, {emas, "x1F"}},
         std::string(texts::kZakatOwed)},
        {"monthly zakat rounds half up",
         {{inMonth, "1012345"}, {transport, "1000000"}, {emas, "1"}},
         std::string(texts::kZakatOwed)},
        {"monthly zakat just below a half",
         {{inMonth, "1000011"}, {transport, "1000000"}, {emas, "1"}},
         std::string(texts::kZakatOwed)},
        {"sums beyond 32 bits",
         {{inMonth, "2147483647"}, {transport, "-2147483648"}, {emas, "2147483647"}},
         std::string(texts::kZakatNotOwed)},
        {"negative gold price",
         {{inMonth, "5000000"}, {transport, "1"}, {emas, "-5"}},
         std::string(texts::kZakatOwed)},
    };
    for (const RowCase& row : cases) {
        SCOPED_TRACE(row.Name);
        const WindowAnswer window = AskTheWindow(row.Texts);
        const WindowAnswer batch = AskTheRow(row.Texts);
        // A row answers with its message when it has one, and otherwise with its verdict at
        // Figures[4].
        EXPECT_EQ(batch.Box.empty() ? batch.Figures[4] : batch.Box, row.Answer);
        // Both box texts and all seven figures must match the window exactly.
        EXPECT_EQ(batch.Box, window.Box);
        EXPECT_EQ(batch.Figures, window.Figures);
    }
}

TEST_F(RowWorksheetTest, FiguresCarryNoGroupingAndAMessageEmptiesThemAll) {
    SetNumberSeparators({"", "."});
    RowWorksheet row;
    std::array<std::optional<std::string_view>, kInputCount> inputs;
    // Going by the figures, index 0 is read as monthly income, index 1 as an expense of 1000000
    // and index 8 as a gold price of 1; unset inputs add nothing.
    inputs[0] = "1012345";
    inputs[1] = "1000000";
    inputs[8] = "1";
    row.Run(inputs);
    const std::array<std::string, kFigureCount> owed = {
        "94",     "12148140.00", "12000000.00", "148140.00", "YA, Anda Wajib Zakat",
        "308.63", "3703.50"};
    // This is the half-up row: a yearly remainder of 148140 and a monthly 308.63 from 308.625,
    // with no grouping and a point decimal.
    EXPECT_TRUE(std::equal(owed.begin(), owed.end(), row.Figures().begin()));
    EXPECT_EQ(row.Message(), "");

    // The window would still show the yearly figures here; the row shows only the warning.
    inputs[0] = "1000000";
    inputs[1] = "2000000";
    // The same object runs again: expenses now exceed income, and every figure from the first run
    // is emptied, not only the monthly ones.
    row.Run(inputs);
    EXPECT_TRUE(std::all_of(row.Figures().begin(), row.Figures().end(),
                            [](const std::string& figure) { return figure.empty(); }));
    EXPECT_EQ(row.Message(), texts::kExpensesExceedIncome);
}

}  // namespace
}  // namespace kalvora::batch
