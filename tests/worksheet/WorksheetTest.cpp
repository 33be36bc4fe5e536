/*
 * Drives the worksheet actions (committing the gold price, calculating and resetting) against a
 * fake view that records each text set, focus move and warning. Each ActionCase types texts over
 * the view's starting texts, runs one action through Run, and compares both the thrown conversion
 * message and the exact sequence of view calls. The helpers build the expected sequences: Figures
 * for the three yearly texts, then Owed, NotOwed or ExpensesExceedIncome for what follows them.
 * Separators are pinned to comma and period so the formatted figures are predictable.
 */
#include "worksheet/Worksheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FakeWorksheetView.h"
#include "tests/support/SeparatorsGuard.h"
#include "worksheet/Exception.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora {
namespace {

using testing::Describe;
using testing::EventKind;
using testing::FakeWorksheetView;
using Event = FakeWorksheetView::Event;

// Each helper fills only the parts its kind of event uses and leaves the rest default-built.
Event Set(Field field, std::string text) {
    return {EventKind::TextSet, field, {}, std::move(text)};
}
Event Focus(FocusTarget target) {
    return {EventKind::FocusMoved, {}, target, {}};
}
Event Warn(std::string_view message) {
    return {EventKind::WarningShown, {}, {}, std::string(message)};
}

using Typed = std::vector<std::pair<Field, std::string>>;

// One action on a worksheet that starts from the starting texts plus what the user typed.
struct ActionCase {
    const char* Name;
    // Typed after the starting texts and in order, so a later entry for the same field overrides
    // an earlier one.
    kalvora::Typed Typed;
    std::vector<Event> Events;         // every view call, in order
    std::optional<std::string> Error;  // the conversion error's message, if the action fails
};

// The worksheet's figures use the process-wide separators; these tests pin them to the defaults
// and restore whatever was there before.
class WorksheetTest : public ::testing::Test {
  protected:
    // Runs after the guard member is built, so the pair it saved is the one restored afterwards.
    void SetUp() override { SetNumberSeparators({",", "."}); }

    // Each case gets a fresh view, so no events or texts leak between cases. Only EConvertError is
    // caught, so any other exception fails the test.
    static void Run(const std::vector<ActionCase>& cases,
                    const std::function<void(WorksheetView&)>& action) {
        for (const ActionCase& row : cases) {
            SCOPED_TRACE(row.Name);
            FakeWorksheetView view;
            for (const auto& [field, text] : row.Typed) {
                view.Type(field, text);
            }
            std::optional<std::string> error;
            try {
                action(view);
            } catch (const EConvertError& e) {
                error = e.Message();
            }
            // An empty Error means the action must not throw at all.
            EXPECT_EQ(error, row.Error);
            EXPECT_EQ(view.Events(), row.Events) << "actual calls:\n" << Describe(view.Events());
        }
    }

  private:
    testing::SeparatorsGuard separators_;
};

// Committing reads emas and writes the nisab as 94 times the price, as an int64 text without
// grouping: 500000 gives 47000000, $10 gives 1504, and 2147483647 gives 201863462818, beyond
// int32. A text of "0" or an empty one is missing and draws the warning, an emptied nisab and
// focus on emas, while "00" is not missing. A text that does not parse still clears the nisab
// before the error is thrown.
TEST_F(WorksheetTest, CommitGoldPrice) {
    const std::vector<ActionCase> cases = {
        {"price 0 is missing",
         {{Field::emas, "0"}, {Field::nisab, "47000000"}},
         {Warn(texts::kGoldPriceRequired), Set(Field::nisab, ""), Focus(FocusTarget::emas)},
         {}},
        {"empty price is missing",
         {{Field::emas, ""}},
         {Warn(texts::kGoldPriceRequired), Set(Field::nisab, ""), Focus(FocusTarget::emas)},
         {}},
        {"500000 gives the nisab of 94 g",
         {{Field::emas, "500000"}},
         {Set(Field::nisab, "47000000"), Focus(FocusTarget::hitungButton)},
         {}},
        {"negative price",
         {{Field::emas, "-5"}},
         {Set(Field::nisab, "-470"), Focus(FocusTarget::hitungButton)},
         {}},
        {"00 is not missing",
         {{Field::emas, "00"}},
         {Set(Field::nisab, "0"), Focus(FocusTarget::hitungButton)},
         {}},
        {"leading spaces and hex are integers",
         {{Field::emas, "  $10"}},
         {Set(Field::nisab, "1504"), Focus(FocusTarget::hitungButton)},
         {}},
        {"largest price: the nisab leaves the 32-bit range without wrapping",
         {{Field::emas, "2147483647"}},
         {Set(Field::nisab, "201863462818"), Focus(FocusTarget::hitungButton)},
         {}},
        {"smallest price",
         {{Field::emas, "-2147483648"}},
         {Set(Field::nisab, "-201863462912"), Focus(FocusTarget::hitungButton)},
         {}},
        {"price with grouping clears the stale nisab, then fails",
         {{Field::emas, "1.500.000"}, {Field::nisab, "47000000"}},
         {Set(Field::nisab, "")},
         "'1.500.000' is not a valid integer value"},
        {"price out of range clears the nisab, then fails",
         {{Field::emas, "2147483648"}},
         {Set(Field::nisab, "")},
         "'2147483648' is not a valid integer value"},
        {"0 with a space is not missing but not an integer",
         {{Field::emas, "0 "}},
         {Set(Field::nisab, "")},
         "'0 ' is not a valid integer value"},
    };
    Run(cases, CommitGoldPrice);
}

// The example of the ordinary owed outcome, extended by each case below.
const Typed kOrdinary = {{Field::inMonth, "5000000"},
                         {Field::transport, "1000000"},
                         {Field::emas, "500000"},
                         {Field::nisab, "47000000"}};

// base is taken by value, so the shared kOrdinary table is never changed.
Typed With(Typed base, std::initializer_list<std::pair<Field, std::string>> changes) {
    for (const auto& change : changes) {
        base.push_back(change);  // typed later, so it wins
    }
    return base;
}

// These are the three yearly texts Calculate writes first: income, expenses and remainder, the
// first two being twelve times the monthly figures.
std::vector<Event> Figures(std::string inYear, std::string outYear, std::string sisa) {
    return {Set(Field::inYear, std::move(inYear)), Set(Field::outYear, std::move(outYear)),
            Set(Field::sisa, std::move(sisa))};
}

std::vector<Event> Then(std::vector<Event> first, std::initializer_list<Event> more) {
    first.insert(first.end(), more);
    return first;
}

// After the figures, an owed verdict writes the verdict text, then the yearly and then the monthly
// zakat.
std::vector<Event> Owed(std::vector<Event> figures, std::string zakatYear, std::string zakatMonth) {
    return Then(std::move(figures), {Set(Field::wajib, std::string(texts::kZakatOwed)),
                                     Set(Field::zakatYear, std::move(zakatYear)),
                                     Set(Field::zakatMonth, std::move(zakatMonth))});
}

// A not-owed verdict writes its text and sets both zakat fields to 0.
std::vector<Event> NotOwed(std::vector<Event> figures) {
    return Then(std::move(figures), {Set(Field::wajib, std::string(texts::kZakatNotOwed)),
                                     Set(Field::zakatYear, "0"), Set(Field::zakatMonth, "0")});
}

// When expenses exceed income, the figures stay written, then the warning shows and focus goes to
// the first expense field; the verdict and zakat fields are not touched.
std::vector<Event> ExpensesExceedIncome(std::vector<Event> figures) {
    return Then(std::move(figures),
                {Warn(texts::kExpensesExceedIncome), Focus(FocusTarget::transport)});
}

// A missing input writes no figures, only the warning and focus on the field to fill.
std::vector<Event> InputsRequired(FocusTarget target) {
    return {Warn(texts::kInputsRequired), Focus(target)};
}

// The checks run in the order income, expenses, gold price, and the first missing one is reported.
// Expenses count as missing when their sum is zero, not when each field is 0. An empty nisab is
// treated as a missing gold price, since a failed commit leaves it empty.
TEST_F(WorksheetTest, CalculateAsksForMissingInputs) {
    const std::vector<ActionCase> cases = {
        {"all starting texts", {}, InputsRequired(FocusTarget::inMonth), {}},
        {"empty income",
         With(kOrdinary, {{Field::inMonth, ""}}),
         InputsRequired(FocusTarget::inMonth),
         {}},
        {"income but no expenses",
         {{Field::inMonth, "5000000"}},
         InputsRequired(FocusTarget::transport),
         {}},
        {"expenses that sum to zero are missing",
         With(kOrdinary, {{Field::transport, "5"}, {Field::lain, "-5"}}),
         InputsRequired(FocusTarget::transport),
         {}},
        {"gold price 0",
         With(kOrdinary, {{Field::emas, "0"}}),
         InputsRequired(FocusTarget::emas),
         {}},
        {"empty gold price",
         With(kOrdinary, {{Field::emas, ""}}),
         InputsRequired(FocusTarget::emas),
         {}},
        {"income is checked before the expenses and the gold price",
         {{Field::inMonth, "0"}, {Field::emas, ""}},
         InputsRequired(FocusTarget::inMonth),
         {}},
        {"empty nisab (failed gold-price commit) counts as a missing gold price",
         With(kOrdinary, {{Field::nisab, ""}}),
         InputsRequired(FocusTarget::emas),
         {}},
        {"a missing income is reported before an empty nisab",
         With(kOrdinary, {{Field::nisab, ""}, {Field::inMonth, "0"}}),
         InputsRequired(FocusTarget::inMonth),
         {}},
    };
    Run(cases, Calculate);
}

TEST_F(WorksheetTest, CalculateVerdicts) {
    const std::vector<ActionCase> cases = {
        {"ordinary owed example",
         kOrdinary,
         Owed(Figures("60,000,000.00", "12,000,000.00", "48,000,000.00"), "1,200,000.00",
              "100,000.00"),
         {}},
        {"308.625 is held exactly and rounds up",
         {{Field::inMonth, "1012345"},
          {Field::transport, "1000000"},
          {Field::emas, "1"},
          {Field::nisab, "94"}},
         Owed(Figures("12,148,140.00", "12,000,000.00", "148,140.00"), "3,703.50", "308.63"),
         {}},
        {"difference 11: the monthly amount lies just below 0.275",
         {{Field::inMonth, "1000011"},
          {Field::transport, "1000000"},
          {Field::emas, "1"},
          {Field::nisab, "94"}},
         Owed(Figures("12,000,132.00", "12,000,000.00", "132.00"), "3.30", "0.27"),
         {}},
        {"difference 9: the monthly amount lies just above 0.225",
         {{Field::inMonth, "1000009"},
          {Field::transport, "1000000"},
          {Field::emas, "1"},
          {Field::nisab, "94"}},
         Owed(Figures("12,000,108.00", "12,000,000.00", "108.00"), "2.70", "0.23"),
         {}},
        {"expenses summed over all seven fields",
         {{Field::inMonth, "9000000"},
          {Field::transport, "1"},
          {Field::dapur, "2"},
          {Field::pln, "3"},
          {Field::pam, "4"},
          {Field::phone, "5"},
          {Field::spp, "6"},
          {Field::lain, "7"},
          {Field::emas, "500000"},
          {Field::nisab, "47000000"}},
         Owed(Figures("108,000,000.00", "336.00", "107,999,664.00"), "2,699,991.60", "224,999.30"),
         {}},
        {"negative expenses are allowed",
         {{Field::inMonth, "1000"},
          {Field::transport, "-1000"},
          {Field::emas, "1"},
          {Field::nisab, "94"}},
         Owed(Figures("12,000.00", "-12,000.00", "24,000.00"), "600.00", "50.00"),
         {}},
        {"remainder below the nisab",
         With(kOrdinary, {{Field::inMonth, "2000000"}}),
         NotOwed(Figures("24,000,000.00", "12,000,000.00", "12,000,000.00")),
         {}},
        {"expenses exceed income: verdict and zakat keep their earlier texts",
         {{Field::inMonth, "1000000"},
          {Field::transport, "500000"},
          {Field::dapur, "1500000"},
          {Field::emas, "500000"},
          {Field::nisab, "47000000"},
          {Field::wajib, "YA, Anda Wajib Zakat"},
          {Field::zakatYear, "1,200,000.00"}},
         ExpensesExceedIncome(Figures("12,000,000.00", "24,000,000.00", "-12,000,000.00")),
         {}},
        {"income 00 is filled in and reads as 0",
         {{Field::inMonth, "00"},
          {Field::transport, "1"},
          {Field::emas, "1"},
          {Field::nisab, "94"}},
         ExpensesExceedIncome(Figures("0.00", "12.00", "-12.00")),
         {}},
    };
    // In the cases above, the seven expense fields 1 to 7 sum to 28 a month, or 336 a year, and a
    // negative expense drives the yearly expenses below zero, which raises the remainder.
    Run(cases, Calculate);
}

// Faults of the 32-bit worksheet that are mended: sums and products wrap no more, a remainder
// equal to the nisab owes zakat (see CalculateDecidesBySignOfRemainder for a nisab of 0 or below).
TEST_F(WorksheetTest, CalculateMendedFaults) {
    // Income of 200,000,000 gives 2,400,000,000 a year, past the int32 maximum. In the largest
    // case, income 2,147,483,647 × 12 = 25,769,803,764, and seven expenses of −2,147,483,648 give
    // −180,388,626,432 a year, so both the remainder 206,158,430,196 and the nisab need 64 bits. A
    // remainder of 6,000 against a nisab of 6,000 is owed: 150 a year, 12.50 a month.
    const std::vector<ActionCase> cases = {
        {"income above 178,956,970 a month does not wrap around",
         {{Field::inMonth, "200000000"},
          {Field::transport, "1000000"},
          {Field::emas, "500000"},
          {Field::nisab, "47000000"}},
         Owed(Figures("2,400,000,000.00", "12,000,000.00", "2,388,000,000.00"), "59,700,000.00",
              "4,975,000.00"),
         {}},
        {"largest amounts: expense sum, yearly figures and nisab beyond 32 bits",
         {{Field::inMonth, "2147483647"},
          {Field::transport, "-2147483648"},
          {Field::dapur, "-2147483648"},
          {Field::pln, "-2147483648"},
          {Field::pam, "-2147483648"},
          {Field::phone, "-2147483648"},
          {Field::spp, "-2147483648"},
          {Field::lain, "-2147483648"},
          {Field::emas, "2147483647"},
          {Field::nisab, "201863462818"}},
         Owed(Figures("25,769,803,764.00", "-180,388,626,432.00", "206,158,430,196.00"),
              "5,153,960,754.90", "429,496,729.57"),
         {}},
        {"yearly expenses beyond 32 bits exceed the income",
         {{Field::inMonth, "2147483647"},
          {Field::transport, "2147483647"},
          {Field::dapur, "1"},
          {Field::emas, "1"},
          {Field::nisab, "94"}},
         ExpensesExceedIncome(Figures("25,769,803,764.00", "25,769,803,776.00", "-12.00")),
         {}},
        {"remainder equal to the nisab owes zakat",
         {{Field::inMonth, "1000"},
          {Field::transport, "500"},
          {Field::emas, "1"},
          {Field::nisab, "6000"}},
         Owed(Figures("12,000.00", "6,000.00", "6,000.00"), "150.00", "12.50"),
         {}},
    };
    Run(cases, Calculate);
}

// The verdict for every sign of the remainder R against the nisab N, with the nisab of 0 or below
// that a gold price of "00" or a negative one gives: a negative remainder is always the expenses
// warning, zakat is owed only on a positive remainder that reaches the nisab, and everything else
// (a remainder of 0 above all) is not owed.
TEST_F(WorksheetTest, CalculateDecidesBySignOfRemainder) {
    // Income and expenses are monthly figures while the nisab is typed directly, so the remainder
    // is twelve times their difference.
    auto typed = [](const char* income, const char* expenses, const char* nisab) {
        return Typed{{Field::inMonth, income},
                     {Field::transport, expenses},
                     {Field::emas, "1"},
                     {Field::nisab, nisab}};
    };
    const std::vector<ActionCase> cases = {
        {"negative remainder above a negative nisab is the warning, not a negative zakat",
         typed("1", "2", "-94"),
         ExpensesExceedIncome(Figures("12.00", "24.00", "-12.00")),
         {}},
        {"negative remainder equal to a negative nisab",
         typed("1000", "2000", "-12000"),
         ExpensesExceedIncome(Figures("12,000.00", "24,000.00", "-12,000.00")),
         {}},
        {"negative remainder below a negative nisab",
         typed("1000", "2000", "-470"),
         ExpensesExceedIncome(Figures("12,000.00", "24,000.00", "-12,000.00")),
         {}},
        {"negative remainder, nisab 0",
         typed("1000", "1001", "0"),
         ExpensesExceedIncome(Figures("12,000.00", "12,012.00", "-12.00")),
         {}},
        {"remainder 0, nisab 0: not owed",
         typed("1000", "1000", "0"),
         NotOwed(Figures("12,000.00", "12,000.00", "0.00")),
         {}},
        {"remainder 0, negative nisab: not owed",
         typed("1000", "1000", "-470"),
         NotOwed(Figures("12,000.00", "12,000.00", "0.00")),
         {}},
        {"remainder 0, positive nisab: not owed",
         typed("1000", "1000", "94"),
         NotOwed(Figures("12,000.00", "12,000.00", "0.00")),
         {}},
        {"smallest positive remainder, nisab 0: owed",
         typed("1001", "1000", "0"),
         Owed(Figures("12,012.00", "12,000.00", "12.00"), "0.30", "0.02"),
         {}},
        {"positive remainder, negative nisab: owed, a positive zakat",
         typed("2000", "1000", "-470"),
         Owed(Figures("24,000.00", "12,000.00", "12,000.00"), "300.00", "25.00"),
         {}},
        {"positive remainder equal to the nisab: owed",
         typed("2000", "1000", "12000"),
         Owed(Figures("24,000.00", "12,000.00", "12,000.00"), "300.00", "25.00"),
         {}},
        {"positive remainder just below the nisab: not owed",
         typed("2000", "1000", "12001"),
         NotOwed(Figures("24,000.00", "12,000.00", "12,000.00")),
         {}},
    };
    Run(cases, Calculate);
}

// The same outcomes reached the user's way: the gold price committed (leaving emas), then Hitung.
// Every gold price of "00", "$0", "-0" or below gives a nisab of 0 or below.
TEST_F(WorksheetTest, CommitThenCalculateWithAGoldPriceOfZeroOrBelow) {
    // Only the gold price is typed, so the nisab that Calculate reads is the one the commit wrote.
    auto typed = [](const char* goldPrice, const char* income) {
        return Typed{
            {Field::inMonth, income}, {Field::transport, "1000"}, {Field::emas, goldPrice}};
    };
    // The expected events begin with the commit's nisab text and focus move, followed by those of
    // the calculation.
    auto committed = [](const char* nisab, std::vector<Event> calculation) {
        std::vector<Event> events = {Set(Field::nisab, nisab), Focus(FocusTarget::hitungButton)};
        events.insert(events.end(), calculation.begin(), calculation.end());
        return events;
    };
    // Income and expenses of 1000 give a remainder of 0, whatever the nisab.
    const std::vector<Event> zeroRemainder = NotOwed(Figures("12,000.00", "12,000.00", "0.00"));
    const std::vector<ActionCase> cases = {
        {"gold price 00, remainder 0", typed("00", "1000"), committed("0", zeroRemainder), {}},
        {"gold price $0, remainder 0", typed("$0", "1000"), committed("0", zeroRemainder), {}},
        {"gold price -0, remainder 0", typed("-0", "1000"), committed("0", zeroRemainder), {}},
        {"gold price -5, remainder 0", typed("-5", "1000"), committed("-470", zeroRemainder), {}},
        {"gold price -5, negative remainder above the nisab",
         typed("-5", "999"),
         committed("-470", ExpensesExceedIncome(Figures("11,988.00", "12,000.00", "-12.00"))),
         {}},
        {"gold price 00, positive remainder",
         typed("00", "1001"),
         committed("0", Owed(Figures("12,012.00", "12,000.00", "12.00"), "0.30", "0.02")),
         {}},
    };
    // None of these prices makes the commit throw, so the calculation always runs after it.
    Run(cases, [](WorksheetView& view) {
        CommitGoldPrice(view);
        Calculate(view);
    });
}

// A conversion error stops Calculate where it occurs. The expense fields are read before the
// completeness checks, so an emptied one throws with nothing written even when the income is
// missing, and the first bad field in order is the one reported. The income passes the missing
// test as text and then fails when it is read. The nisab is read as a 64-bit value after the
// figures are written, so those stay on the view when it fails.
TEST_F(WorksheetTest, CalculateConversionErrorsLeaveWhatWasWritten) {
    const std::vector<ActionCase> cases = {
        {"emptied expense field fails first, even with the income missing",
         {{Field::inMonth, "0"}, {Field::pln, ""}},
         {},
         "'' is not a valid integer value"},
        {"the first expense that is not an integer is reported",
         With(kOrdinary, {{Field::dapur, "12abc"}, {Field::lain, "x"}}),
         {},
         "'12abc' is not a valid integer value"},
        {"expense out of 32-bit range",
         With(kOrdinary, {{Field::spp, "2147483648"}}),
         {},
         "'2147483648' is not a valid integer value"},
        {"income with grouping passes the completeness test, then fails",
         With(kOrdinary, {{Field::inMonth, "5.000.000"}}),
         {},
         "'5.000.000' is not a valid integer value"},
        {"income 0 with a space",
         With(kOrdinary, {{Field::inMonth, " 0 "}}),
         {},
         "' 0 ' is not a valid integer value"},
        {"nisab that is not an integer: the yearly figures stay written",
         With(kOrdinary, {{Field::nisab, "4.7E7"}, {Field::wajib, "Anda Tidak Wajib Zakat"}}),
         Figures("60,000,000.00", "12,000,000.00", "48,000,000.00"),
         "'4.7E7' is not a valid integer value"},
        {"nisab beyond 64 bits", With(kOrdinary, {{Field::nisab, "9223372036854775808"}}),
         Figures("60,000,000.00", "12,000,000.00", "48,000,000.00"),
         "'9223372036854775808' is not a valid integer value"},
    };
    Run(cases, Calculate);
}

// Every field is dirtied first so each reset write is visible. The expected order is the ten
// listed fields set to 0, the four result texts emptied, the monthly zakat before the yearly, then
// focus on the income field.
TEST_F(WorksheetTest, ResetWritesStartingTextsInOrder) {
    FakeWorksheetView view;
    // Texts covers every field, so no field keeps its starting text before the reset.
    for (const auto& [field, text] : view.Texts()) {
        view.Type(field, "dirty " + std::string(testing::NameOf(field)));
    }
    ResetWorksheet(view);

    std::vector<Event> expected;
    for (Field field : {Field::inMonth, Field::transport, Field::dapur, Field::pln, Field::pam,
                        Field::phone, Field::spp, Field::lain, Field::emas, Field::nisab}) {
        expected.push_back(Set(field, "0"));
    }
    for (Field field : {Field::inYear, Field::outYear, Field::sisa, Field::wajib}) {
        expected.push_back(Set(field, ""));
    }
    expected.push_back(Set(Field::zakatMonth, "0"));
    expected.push_back(Set(Field::zakatYear, "0"));
    expected.push_back(Focus(FocusTarget::inMonth));
    EXPECT_EQ(view.Events(), expected) << Describe(view.Events());
    // After the reset, all texts must equal the starting texts exactly, not only the fields that
    // were written.
    EXPECT_EQ(view.Texts(), testing::StartingTexts());
}

// A failed gold-price commit must not leave the nisab of the previous price for the next
// calculation.
TEST_F(WorksheetTest, StaleNisabIsNotUsedAfterAFailedCommit) {
    // A successful commit first gives a nisab of 47000000; the failed commit must empty it, so
    // Calculate asks for the gold price instead of using the old nisab.
    FakeWorksheetView view;
    view.Type(Field::inMonth, "5000000");
    view.Type(Field::transport, "1000000");
    view.Type(Field::emas, "500000");
    CommitGoldPrice(view);
    ASSERT_EQ(view.FieldText(Field::nisab), "47000000");

    view.Type(Field::emas, "1.500.000");
    EXPECT_THROW(CommitGoldPrice(view), EConvertError);
    EXPECT_EQ(view.FieldText(Field::nisab), "");

    // Clearing the recorded events leaves only those of the calculation to compare.
    view.ClearEvents();
    Calculate(view);
    EXPECT_EQ(view.Events(), InputsRequired(FocusTarget::emas)) << Describe(view.Events());
}

TEST_F(WorksheetTest, SequenceOfActionsEndsInStartingTextsAfterReset) {
    FakeWorksheetView view;
    view.Type(Field::inMonth, "5000000");
    view.Type(Field::transport, "1000000");
    view.Type(Field::emas, "500000");
    CommitGoldPrice(view);
    Calculate(view);
    // Checks that the calculation ran before the reset, so the reset has results to clear.
    EXPECT_EQ(view.FieldText(Field::zakatMonth), "100,000.00");
    ResetWorksheet(view);
    EXPECT_EQ(view.Texts(), testing::StartingTexts());
}

// Separators may be any strings, including a multi-byte narrow no-break space, and the decimal
// sign may be a comma. The view shows whichever pair is current when Calculate runs, with no
// reload.
TEST_F(WorksheetTest, FiguresUseTheCurrentSeparators) {
    struct Row {
        NumberSeparators Separators;
        const char* InYearText;
        const char* ZakatMonthText;
    };
    const Row rows[] = {
        {{"~", "?"}, "60~000~000?00", "100~000?00"},
        {{".", ","}, "60.000.000,00", "100.000,00"},
        {{"\u202F", ","}, "60\u202F000\u202F000,00", "100\u202F000,00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.InYearText);
        // This replaces SetUp's pair for each row; the guard restores the original pair after the
        // test.
        SetNumberSeparators(row.Separators);
        FakeWorksheetView view;
        for (const auto& [field, text] : kOrdinary) {
            view.Type(field, text);
        }
        Calculate(view);
        EXPECT_EQ(view.FieldText(Field::inYear), row.InYearText);
        EXPECT_EQ(view.FieldText(Field::zakatMonth), row.ZakatMonthText);
    }
}

}  // namespace
}  // namespace kalvora
