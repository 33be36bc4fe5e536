// The main window driven from the keyboard alone: Tab, Shift+Tab, Enter, arrows.
#include <array>

#include "tests/ui/MainWindowFixture.h"
#include "ui/toolkit/kernel/TabWalk.h"
#include "worksheet/Worksheet.h"

namespace kalvora::testing {
namespace {

using toolkit::FindNextControl;
using toolkit::TWinControl;
using toolkit::WalkDirection;
using toolkit::WalkMode;

// The 18 tab stops in Tab order, with Button2 wrapping round to inMonth; labels and the verdict
// are not stops.
constexpr std::array<const char*, 18> kTabCycle = {
    "inMonth", "transport", "dapur",      "pln",       "pam",          "phone",
    "spp",     "lain",      "emas",       "nisab",     "hitungButton", "inYear",
    "outYear", "sisa",      "zakatMonth", "zakatYear", "Button1",      "Button2"};

// The fixture starts with inMonth focused and its "0" selected, so typing "5" replaces it instead
// of making "05".
TEST_F(MainWindowTest, StartsWithTheIncomeSelectedSoTypingReplacesIt) {
    EXPECT_EQ(Focused(), "inMonth");
    EXPECT_TRUE(WholeTextSelected(form().inMonth));
    Type("5");
    EXPECT_EQ(Text(Field::inMonth), "5");
}

// FindNextControl is called directly, with no key press, so emas's exit handler cannot redirect
// the walk. The modulo wraps both ends: at i = 17 forward gives (17 + 1) % 18 = 0, inMonth, and at
// i = 0 backward gives (0 + 18 - 1) % 18 = 17, Button2.
TEST_F(MainWindowTest, TabStopsFormTheCycleInBothDirections) {
    for (std::size_t i = 0; i < kTabCycle.size(); ++i) {
        auto& from = form().Find<TWinControl>(kTabCycle[i]);
        SCOPED_TRACE(kTabCycle[i]);
        EXPECT_EQ(
            FindNextControl(form(), &from, WalkDirection::Forward, WalkMode::TabStops)->Name(),
            kTabCycle[(i + 1) % kTabCycle.size()]);
        EXPECT_EQ(
            FindNextControl(form(), &from, WalkDirection::Backward, WalkMode::TabStops)->Name(),
            kTabCycle[(i + kTabCycle.size() - 1) % kTabCycle.size()]);
    }
}

TEST_F(MainWindowTest, TabWalksTheWindowAndLeavingTheGoldPriceCommitsIt) {
    // A price of 500000 commits a nisab of 500000 × 94 = 47000000 once emas is left; the 17
    // presses make one full lap back to inMonth.
    SetText(Field::emas, "500000");
    // emas's exit handler sends the focus past nisab to the Hitung button.
    const std::array<const char*, 17> expected = {
        "transport",  "dapur",     "pln",          "pam",     "phone",   "spp",
        "lain",       "emas",      "hitungButton", "inYear",  "outYear", "sisa",
        "zakatMonth", "zakatYear", "Button1",      "Button2", "inMonth"};
    for (const char* next : expected) {
        Press(Qt::Key_Tab);
        ASSERT_EQ(Focused(), next);
    }
    EXPECT_EQ(Text(Field::nisab), "47000000");
}

// The walk starts on inMonth, so the first Shift+Tab wraps to Button2. Backwards, nisab comes
// after Hitung and before emas, and leaving emas backwards with a valid price still ends on
// Hitung.
TEST_F(MainWindowTest, ShiftTabWalksBackwardsAndWrapsToAbout) {
    SetText(Field::emas, "500000");
    const std::array<const char*, 11> expected = {
        "Button2", "Button1",      "zakatYear", "zakatMonth", "sisa",        "outYear",
        "inYear",  "hitungButton", "nisab",     "emas",       "hitungButton"};  // leaving emas with
                                                                                // a valid price
                                                                                // always ends on
                                                                                // Hitung
    for (const char* next : expected) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(Focused(), next);
    }
}

// Enter and Shift+Enter in every edit that has no exit handler: the focus moves exactly as Tab
// would, the new edit's text is selected, and no character lands anywhere.
TEST_F(MainWindowTest, EnterMovesLikeTabFromEveryEdit) {
    // A valid price of 1 lets emas be left without a warning, and emas has no row because its exit
    // handler sends Enter to Hitung instead of the next stop.
    SetText(Field::emas, "1");
    struct Row {
        const char* From;
        const char* Enter;
        const char* ShiftEnter;
    };
    const Row rows[] = {
        {"inMonth", "transport", "Button2"},
        {"transport", "dapur", "inMonth"},
        {"dapur", "pln", "transport"},
        {"pln", "pam", "dapur"},
        {"pam", "phone", "pln"},
        {"phone", "spp", "pam"},
        {"spp", "lain", "phone"},
        {"lain", "emas", "spp"},
        {"nisab", "hitungButton", "emas"},
        {"inYear", "outYear", "hitungButton"},
        {"outYear", "sisa", "inYear"},
        {"sisa", "zakatMonth", "outYear"},
        {"zakatMonth", "zakatYear", "sisa"},
        {"zakatYear", "Button1", "zakatMonth"},
    };
    for (const Row& row : rows) {
        for (bool shift : {false, true}) {
            SCOPED_TRACE(std::string(row.From) + (shift ? " Shift+Enter" : " Enter"));
            // The row for lain ends on emas, and leaving emas always lands on Hitung, so emas is
            // left on purpose first; otherwise Focus(row.From) would end on Hitung.
            if (Focused() == "emas") {
                Focus("hitungButton");  // leaving emas always ends on Hitung
            }
            Focus(row.From);
            // The text before the key is kept to prove that Enter typed no character into the edit
            // it left.
            const std::string before = form().Find<toolkit::TEdit>(row.From).Text();
            Press(Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
            const char* expected = shift ? row.ShiftEnter : row.Enter;
            ASSERT_EQ(Focused(), expected);
            EXPECT_EQ(form().Find<toolkit::TEdit>(row.From).Text(), before);
            // The new control can be a button, which has no text to select, so only edits are
            // checked.
            if (auto* edit = dynamic_cast<toolkit::TEdit*>(form().ActiveControl())) {
                EXPECT_TRUE(WholeTextSelected(*edit));
            }
        }
    }
    // No box and an empty inYear together show that no Enter pressed Hitung.
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(Text(Field::inYear), "") << "Enter on an edit must not press a button";
}

// Ctrl+Enter and Alt+Enter neither move the focus nor change the text, in both passes.
TEST_F(MainWindowTest, CtrlEnterAndAltEnterInAnEditAreSwallowed) {
    for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier}) {
        Focus("pln");
        SetText(Field::pln, "12");
        Press(Qt::Key_Return, modifier);
        EXPECT_EQ(Focused(), "pln");
        EXPECT_EQ(Text(Field::pln), "12");
    }
}

// Up and Down as well as Left and Right stay inside the edit; from the caret at 3 in "123", Left
// moves it to 2.
TEST_F(MainWindowTest, ArrowKeysInAnEditMoveTheCaretNotTheFocus) {
    Focus("transport");
    SetText(Field::transport, "123");
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        Press(key);
        EXPECT_EQ(Focused(), "transport");
    }
    auto* line = static_cast<QLineEdit*>(form().transport.Widget());
    line->setCursorPosition(3);
    Press(Qt::Key_Left);
    EXPECT_EQ(line->cursorPosition(), 2);
}

// Typing replaces the selected "0", and Enter commits 500000 × 94 = 47000000. The focus skips
// nisab, so its OnEnter hook never fires, and Hitung ends up marked.
TEST_F(MainWindowTest, EnterInTheGoldPriceCommitsItAndLandsOnHitung) {
    bool nisabEntered = false;
    form().nisab.OnEnter = [&] { nisabEntered = true; };
    Focus("emas");
    Type("500000");
    Press(Qt::Key_Return);
    EXPECT_EQ(Text(Field::nisab), "47000000");
    EXPECT_EQ(Focused(), "hitungButton");
    EXPECT_FALSE(nisabEntered);
    EXPECT_TRUE(form().hitungButton.Marked());
}

// Shift+Enter would normally walk backwards, but a valid price still lands on Hitung, with a nisab
// of 1 × 94 = 94.
TEST_F(MainWindowTest, ShiftEnterInAValidGoldPriceAlsoLandsOnHitung) {
    Focus("emas");
    SetText(Field::emas, "1");
    Press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "hitungButton");
    EXPECT_EQ(Text(Field::nisab), "94");
}

// Boxes accumulate across the two passes, so the count of seen boxes must grow by exactly one per
// key.
TEST_F(MainWindowTest, LeavingAZeroGoldPriceWarnsAndReturnsToIt) {
    std::size_t warnings = 0;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        SetText(Field::emas, "1");
        // emas is first given a valid price and left, so the earlier state raises no warning of
        // its own.
        Focus("hitungButton");  // (leaving a valid price quietly)
        Focus("emas");
        SetText(Field::emas, "0");
        SetText(Field::nisab, "94");
        boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
        // Leaving a zero price shows the warning box, returns to emas with its text selected and
        // clears the old nisab of 94.
        Press(key);
        ASSERT_EQ(boxes.Seen().size(), ++warnings);
        EXPECT_EQ(boxes.Seen().back().ObjectName, "WarningBox");
        EXPECT_EQ(boxes.Seen().back().Text, "Harga Emas WAJIB DIISI");
        EXPECT_EQ(Focused(), "emas");
        EXPECT_TRUE(WholeTextSelected(form().emas));
        EXPECT_EQ(Text(Field::nisab), "");
    }
}

// The answer runs while the warning is open, so it samples nisab's selection at that moment; emas
// still holds the fixture's starting "0".
TEST_F(MainWindowTest, TheNisabIsNotSelectedBehindTheGoldPriceWarning) {
    Focus("emas");
    SetText(Field::nisab, "94");
    bool nisabSelected = true;
    boxes.Answer([&](QWidget& box) {
        nisabSelected = static_cast<QLineEdit*>(form().nisab.Widget())->hasSelectedText();
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });
    Press(Qt::Key_Tab);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen().front().Text, "Harga Emas WAJIB DIISI");
    EXPECT_FALSE(nisabSelected);
    EXPECT_EQ(Focused(), "emas");
}

// A price that is not a plain integer raises an ErrorReport instead of the warning. The focus
// stays on nisab, which comes next, instead of jumping to Hitung, and nisab is cleared.
TEST_F(MainWindowTest, AGoldPriceWithSeparatorsIsReportedAndTheFocusEndsOnNisab) {
    Focus("emas");
    SetText(Field::emas, "1.500.000");
    boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    Press(Qt::Key_Tab);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    const SeenBox& report = boxes.Seen().front();
    EXPECT_EQ(report.ObjectName, "ErrorReport");
    EXPECT_EQ(report.Text, "'1.500.000' is not a valid integer value.");
    EXPECT_EQ(Focused(), "nisab");
    EXPECT_EQ(Text(Field::nisab), "") << "a failed commit must not leave the old nisab";
}

// Enter in emas commits a nisab of 47000000 and puts the focus on Hitung before the count starts.
TEST_F(MainWindowTest, EnterOnHitungCalculatesOncePerKeyDown) {
    SetText(Field::inMonth, "5000000");
    SetText(Field::transport, "1000000");
    SetText(Field::emas, "500000");
    Focus("emas");
    Press(Qt::Key_Return);
    ASSERT_EQ(Focused(), "hitungButton");

    int calculations = 0;
    // The hook counts each click and still runs the real calculation, so the results can be
    // checked afterwards.
    form().hitungButton.OnClick = [&] {
        ++calculations;
        form().hitungButtonClick();
    };
    // Shift+Enter and Ctrl+Enter on Hitung click nothing and leave inYear empty.
    Press(Qt::Key_Return, Qt::ShiftModifier);
    Press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(calculations, 0);
    EXPECT_EQ(Text(Field::inYear), "");

    // One plain Enter gives 1 click; a second key-down and an auto-repeat event each add one more,
    // making 3.
    Press(Qt::Key_Return);
    EXPECT_EQ(calculations, 1);
    // Auto-repeat delivers further key-downs, each one a press.
    QTest::sendKeyEvent(QTest::KeyAction::Press, QApplication::focusWidget(), Qt::Key_Return,
                        QString(), Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    EXPECT_EQ(calculations, 3);
    EXPECT_EQ(Focused(), "hitungButton");
    // 5000000 × 12 = 60000000 of income less 1000000 × 12 = 12000000 of expenses leaves 48000000;
    // the 1200000 a year is 2.5% of that, and 1200000 / 12 = 100000 a month.
    EXPECT_EQ(Text(Field::inYear), "60,000,000.00");
    EXPECT_EQ(Text(Field::zakatMonth), "100,000.00");
}

// The first Enter only moves from zakatYear to Button1, and inMonth keeps its 7. The second Enter
// presses Reset, which puts back "0" and returns to inMonth with the text selected.
TEST_F(MainWindowTest, EnterReachesResetWithoutPressingItThenResets) {
    SetText(Field::inMonth, "7");
    Focus("zakatYear");
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), "Button1");
    EXPECT_EQ(Text(Field::inMonth), "7");
    Press(Qt::Key_Return);
    EXPECT_EQ(Text(Field::inMonth), "0");
    EXPECT_EQ(Focused(), "inMonth");
    EXPECT_TRUE(WholeTextSelected(form().inMonth));
}

// Tab moves on from each button without pressing it; Button2 wraps to inMonth, and no box shows
// that Hitung did not calculate.
TEST_F(MainWindowTest, TabOnAButtonMovesOnWhileEnterPressesIt) {
    struct Row {
        const char* Button;
        const char* Next;
    };
    for (const Row& row :
         {Row{"hitungButton", "inYear"}, Row{"Button1", "Button2"}, Row{"Button2", "inMonth"}}) {
        SCOPED_TRACE(row.Button);
        Focus(row.Button);
        Press(Qt::Key_Tab);
        EXPECT_EQ(Focused(), row.Next);
    }
    EXPECT_TRUE(boxes.Seen().empty()) << "Tab on Hitung must not calculate";
}

// Arrows on a button walk all the window's children, including group boxes that are not tab stops.
// From Hitung, Right or Down reaches GroupBox4 and Left or Up reaches GroupBox3, while Right on
// Button2 reaches Panel1.
TEST_F(MainWindowTest, ArrowsOnAButtonWalkTheWindowsChildrenIncludingGroupBoxes) {
    struct Row {
        const char* From;
        Qt::Key Key;
        const char* To;
    };
    const Row rows[] = {
        {"hitungButton", Qt::Key_Right, "GroupBox4"}, {"hitungButton", Qt::Key_Down, "GroupBox4"},
        {"hitungButton", Qt::Key_Left, "GroupBox3"},  {"hitungButton", Qt::Key_Up, "GroupBox3"},
        {"Button2", Qt::Key_Right, "Panel1"},         {"Button1", Qt::Key_Right, "Button2"},
        {"Button1", Qt::Key_Left, "GroupBox4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.From) + " -> " + row.To);
        Focus(row.From);
        Press(row.Key);
        EXPECT_EQ(Focused(), row.To);
    }
}

// Moving to GroupBox4 unmarks Hitung. From the group box, Enter and Tab go on to inYear, the stop
// after Hitung, and Shift+Tab goes back to Hitung.
TEST_F(MainWindowTest, AFocusedGroupBoxPassesEnterAndTabOn) {
    Focus("hitungButton");
    Press(Qt::Key_Right);
    ASSERT_EQ(Focused(), "GroupBox4");
    EXPECT_FALSE(form().hitungButton.Marked());
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), "inYear");

    Focus("hitungButton");
    Press(Qt::Key_Right);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "inYear");

    Focus("hitungButton");
    Press(Qt::Key_Right);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "hitungButton");
}

// Escape moves no focus, resets nothing (inMonth keeps its "0") and does not close the window.
TEST_F(MainWindowTest, EscapeDoesNothingAnywhere) {
    for (const char* name : {"inMonth", "nisab", "hitungButton", "Button1"}) {
        Focus(name);
        Press(Qt::Key_Escape);
        EXPECT_EQ(Focused(), name);
    }
    EXPECT_EQ(Text(Field::inMonth), "0");
    EXPECT_TRUE(form().Widget()->isVisible());
}

// Enter in emas with a price of 2 commits a nisab of 188. Shift+Tab reaches nisab, but it takes no
// typing: "99" and Backspace leave 188.
TEST_F(MainWindowTest, NisabTakesTheFocusButNotTyping) {
    SetText(Field::emas, "2");
    Focus("emas");
    Press(Qt::Key_Return);  // nisab "188", focus on Hitung
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focused(), "nisab");
    Type("99");
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Text(Field::nisab), "188");
}

TEST_F(MainWindowTest, AWholeCalculationFromTheKeyboardAlone) {
    // Typing replaces inMonth's selected "0". Seven Enters leave transport, dapur, pln, pam,
    // phone, spp and lain, and the last one arrives on emas.
    Type("5000000");
    Press(Qt::Key_Return);
    Type("1000000");
    for (int field = 0; field < 7; ++field) {
        Press(Qt::Key_Return);  // dapur ... lain keep their "0"; the last Enter reaches emas
    }
    ASSERT_EQ(Focused(), "emas");
    Type("500000");
    Press(Qt::Key_Return);
    ASSERT_EQ(Focused(), "hitungButton");
    Press(Qt::Key_Return);
    // Income 60000000 less expenses 12000000 leaves 48000000, and the zakat of 1200000 a year is
    // 2.5% of it, or 100000 a month.
    EXPECT_EQ(Text(Field::inYear), "60,000,000.00");
    EXPECT_EQ(Text(Field::outYear), "12,000,000.00");
    EXPECT_EQ(Text(Field::sisa), "48,000,000.00");
    EXPECT_EQ(Text(Field::wajib), texts::kZakatOwed);
    EXPECT_EQ(Text(Field::zakatYear), "1,200,000.00");
    EXPECT_EQ(Text(Field::zakatMonth), "100,000.00");
}

}  // namespace
}  // namespace kalvora::testing
