/*
 * Tests how TForm moves the focus through nested containers, using a log of "enter" and "exit"
 * notifications per control. Exits run from the control left up to the container it shares with
 * the target, and enters run from there down to the target. Further tests cover OnExit and OnEnter
 * handlers that move the focus again or throw, selection of an edit's text on entry, mouse clicks
 * on containers, and refusal of hidden or disabled targets with EInvalidOperation. The FocusMove
 * fixture starts every test on Edit1 with an empty log.
 */
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

#include <string>
#include <vector>

#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/controls/Edit.h"
#include "ui/toolkit/controls/GroupBox.h"
#include "ui/toolkit/controls/Panel.h"
#include "ui/toolkit/kernel/Errors.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

using Log = std::vector<std::string>;

// Nested containers. Edit3 is created first but is the last stop.
// Walk list: Panel, Group1, Edit1, Edit1b, Group2, Edit2, Edit3.
// clang-format off
const ControlRow kFocusRows[] = {
    // Name      Kind              Parent    Left Top Width Height Caption  Tab
    {"Edit3",    Make<TEdit>,      "",          5, 180,  100,   21, "333",   2},
    {"Panel",    Make<TPanel>,     "",          5,   5,  150,  120, "",      0},
    {"Group1",   Make<TGroupBox>,  "Panel",     5,   5,  140,  100, "One",   0},
    {"Edit1",    Make<TEdit>,      "Group1",   10,  25,  100,   21, "0",     0},
    {"Edit1b",   Make<TEdit>,      "Group1",   10,  60,  100,   21, "1b",    1},
    {"Group2",   Make<TGroupBox>,  "",        160,   5,  150,  100, "Two",   1},
    {"Edit2",    Make<TEdit>,      "Group2",   10,  25,  100,   21, "12345", 0},
};
// clang-format on

class FocusMove : public ToolkitTest {
  protected:
    // Recording starts before the form is shown, so the first activation's notifications go to the
    // log, which is then cleared.
    void SetUp() override {
        RecordFocusEvents(form, log);
        ASSERT_TRUE(ShowAndActivate(form));
        ASSERT_EQ(FocusedName(), "Edit1");
        log.clear();
    }

    TWinControl& Control(std::string_view name) { return form.Find<TWinControl>(name); }
    QLineEdit& Line(std::string_view name) {
        return *static_cast<QLineEdit*>(form.Find<TEdit>(name).Widget());
    }
    // Checks both the model's ActiveControl and the focus Qt reports; the ASSERT only returns from
    // this helper, but it keeps Name() from being called on null.
    void ExpectFocusOn(std::string_view name) {
        ASSERT_NE(form.ActiveControl(), nullptr);
        EXPECT_EQ(form.ActiveControl()->Name(), name);
        EXPECT_EQ(FocusedName(), name);
    }

    TForm form{kTestFormProperties, kFocusRows};
    Log log;
};

using FirstFocus = ToolkitTest;

// Edit3 is created first, but with tab stop 2 it is not the first stop; Panel, Group1 and Edit1,
// each at stop 0, are entered outermost first, and Edit1's text "0" is selected whole.
TEST_F(FirstFocus, FirstActivationEntersTheFirstTabStopOutermostFirst) {
    TForm form(kTestFormProperties, kFocusRows);
    Log log;
    RecordFocusEvents(form, log);
    ASSERT_EQ(form.ActiveControl(), nullptr);

    ASSERT_TRUE(ShowAndActivate(form));

    EXPECT_EQ(log, (Log{"enter Panel", "enter Group1", "enter Edit1"}));
    ASSERT_NE(form.ActiveControl(), nullptr);
    EXPECT_EQ(form.ActiveControl()->Name(), "Edit1");
    EXPECT_EQ(FocusedName(), "Edit1");
    EXPECT_EQ(static_cast<QLineEdit*>(form.Find<TEdit>("Edit1").Widget())->selectedText(), "0");
}

// Edit1 to Edit1b share Group1, so only Edit1 is exited; focusing Group1 from Edit1 only exits
// Edit1, and focusing Group1 a second time logs nothing.
TEST_F(FocusMove, ExitsInnermostFirstThenEntersOutermostFirst) {
    struct Row {
        const char* To;
        Log Expected;
    };
    // Each move starts where the previous one ended (Edit1 at first).
    const Row rows[] = {
        {"Edit2", {"exit Edit1", "exit Group1", "exit Panel", "enter Group2", "enter Edit2"}},
        {"Edit1", {"exit Edit2", "exit Group2", "enter Panel", "enter Group1", "enter Edit1"}},
        {"Edit1b", {"exit Edit1", "enter Edit1b"}},
        {"Edit3", {"exit Edit1b", "exit Group1", "exit Panel", "enter Edit3"}},
        {"Group1", {"exit Edit3", "enter Panel", "enter Group1"}},
        {"Edit1", {"enter Edit1"}},
        {"Group1", {"exit Edit1"}},
        {"Group1", {}},
        {"Edit2", {"exit Group1", "exit Panel", "enter Group2", "enter Edit2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("to ") + row.To);
        log.clear();
        form.FocusControl(Control(row.To));
        EXPECT_EQ(log, row.Expected);
        ExpectFocusOn(row.To);
    }
}

// Tab follows the walk list, Edit1 to Edit1b to Edit2, with the same notifications a programmatic
// move gives.
TEST_F(FocusMove, TabKeyRunsTheSameNotifications) {
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(log, (Log{"exit Edit1", "enter Edit1b", "exit Edit1b", "exit Group1", "exit Panel",
                        "enter Group2", "enter Edit2"}));
    ExpectFocusOn("Edit2");
}

TEST_F(FocusMove, ExitHandlerThatMovesTheFocusElsewhereDropsTheRestOfTheMove) {
    // By program and by Tab, the first target never gets its enter notification.
    for (bool byTab : {false, true}) {
        SCOPED_TRACE(byTab ? "Tab" : "program");
        // In the second pass this brings the focus back from Edit3; its notifications are cleared
        // from the log below.
        form.FocusControl(Control("Edit1"));
        Control("Edit1").OnExit = [&] {
            log.push_back("exit Edit1");
            form.FocusControl(Control("Edit3"));
        };
        log.clear();

        // The Tab pass heads for Edit1b and the program pass for Edit2, yet both end on Edit3,
        // whose text "333" is selected and which gets the only enter notification.
        if (byTab) {
            PressKey(Qt::Key_Tab);  // heads for Edit1b
        } else {
            form.FocusControl(Control("Edit2"));
        }

        EXPECT_EQ(log, (Log{"exit Edit1", "exit Group1", "exit Panel", "enter Edit3"}));
        ExpectFocusOn("Edit3");
        EXPECT_EQ(Line("Edit3").selectedText(), "333");
        // Puts back a plain logging OnExit, so the second pass and later moves log "exit Edit1"
        // without redirecting.
        Control("Edit1").OnExit = [&] { log.push_back("exit Edit1"); };
    }
}

// Group2's OnEnter sends the focus to Edit3, so Group2 is exited again and Edit2 is never entered.
TEST_F(FocusMove, EnterHandlerThatMovesTheFocusDropsTheRestOfTheMove) {
    Control("Group2").OnEnter = [&] {
        log.push_back("enter Group2");
        form.FocusControl(Control("Edit3"));
    };

    form.FocusControl(Control("Edit2"));

    EXPECT_EQ(log, (Log{"exit Edit1", "exit Group1", "exit Panel", "enter Group2", "exit Group2",
                        "enter Edit3"}));
    ExpectFocusOn("Edit3");
}

// Moving to the same target from inside OnExit lets the one move finish, each notification logged
// once.
TEST_F(FocusMove, HandlerThatFocusesTheTargetItselfLetsTheMoveComplete) {
    Control("Edit1").OnExit = [&] {
        log.push_back("exit Edit1");
        form.FocusControl(Control("Edit2"));
    };

    form.FocusControl(Control("Edit2"));

    EXPECT_EQ(log, (Log{"exit Edit1", "exit Group1", "exit Panel", "enter Group2", "enter Edit2"}));
    ExpectFocusOn("Edit2");
}

// The throwing handler replaces the logging OnExit, so nothing is logged; the error is recorded
// once and the focus still lands on Edit1b.
TEST_F(FocusMove, ExceptionFromAnExitHandlerIsReportedAndTheMoveIsNotUndone) {
    RecordedErrors errors;
    Control("Edit1").OnExit = [] {
        throw std::runtime_error("'1.500.000' is not a valid integer value");
    };

    PressKey(Qt::Key_Tab);

    EXPECT_EQ(errors.Messages(), (Log{"'1.500.000' is not a valid integer value"}));
    EXPECT_EQ(log, Log{}) << "a failed exit handler ends the move's notifications";
    ExpectFocusOn("Edit1b");

    // The window goes on from there.
    PressKey(Qt::Key_Tab);
    ExpectFocusOn("Edit2");
    EXPECT_EQ(errors.Messages().size(), 1u);
}

TEST_F(FocusMove, ExceptionFromAnExitHandlerDuringAMousePress) {
    RecordedErrors errors;
    Control("Edit1").OnExit = [] { throw std::runtime_error("exit failed"); };

    // The point (5, 10) lies inside Edit2, so the press itself makes the focus move.
    QTest::mouseClick(Control("Edit2").Widget(), Qt::LeftButton, {}, QPoint(5, 10));

    EXPECT_EQ(errors.Messages(), (Log{"exit failed"}));
    ExpectFocusOn("Edit2");
}

TEST_F(FocusMove, AutoSelectOnKeyboardAndProgramEntryNotOnMousePress) {
    enum class How { Tab, Program, Mouse };
    struct Row {
        const char* Name;
        How EnteredBy;
        bool AutoSelect;
        const char* Selected;
    };
    const Row rows[] = {
        {"Tab", How::Tab, true, "12345"},
        {"program", How::Program, true, "12345"},
        {"mouse", How::Mouse, true, ""},
        {"Tab, AutoSelect off", How::Tab, false, ""},
        {"program, AutoSelect off", How::Program, false, ""},
    };
    // The selection is made when the enter notification arrives: after the exit handlers of the
    // control left behind (which may open a box over the window), before OnEnter runs.
    QString selectedAtExit;
    QString selectedAtEnter;
    // Runs before Edit2 is entered, so Edit2's selection must still be empty then, for every way
    // of entering it.
    Control("Edit1b").OnExit = [&] { selectedAtExit = Line("Edit2").selectedText(); };
    Control("Edit2").OnEnter = [&] { selectedAtEnter = Line("Edit2").selectedText(); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        form.FocusControl(Control("Edit1b"));
        // These marker strings remain if a handler did not run, and the comparisons then fail.
        selectedAtExit = "(not left)";
        selectedAtEnter = "(not entered)";
        Line("Edit2").deselect();
        // Position 5 is the end of "12345", so a caret at 0 after the click shows it moved to
        // where the mouse pressed.
        Line("Edit2").setCursorPosition(5);
        form.Find<TEdit>("Edit2").SetAutoSelect(row.AutoSelect);

        switch (row.EnteredBy) {
            case How::Tab:
                PressKey(Qt::Key_Tab);
                break;
            case How::Program:
                form.FocusControl(Control("Edit2"));
                break;
            case How::Mouse:
                // The point (2, 10) is near Edit2's left edge, before its first character.
                QTest::mouseClick(&Line("Edit2"), Qt::LeftButton, {}, QPoint(2, 10));
                break;
        }

        ExpectFocusOn("Edit2");
        EXPECT_EQ(selectedAtExit, "");
        EXPECT_EQ(selectedAtEnter, row.Selected);
        EXPECT_EQ(Line("Edit2").selectedText(), row.Selected);
        if (row.EnteredBy == How::Mouse) {
            EXPECT_EQ(Line("Edit2").cursorPosition(), 0) << "the caret goes where pressed";
        }
    }
}

// (100, 80) in Group2 lies below Edit2, and (140, 110) in Panel lies below Group1, so both presses
// land on a container and not on an edit.
TEST_F(FocusMove, MousePressOnAContainerMovesNothing) {
    QTest::mouseClick(Control("Group2").Widget(), Qt::LeftButton, {}, QPoint(100, 80));
    QTest::mouseClick(Control("Panel").Widget(), Qt::LeftButton, {}, QPoint(140, 110));

    EXPECT_TRUE(log.empty());
    ExpectFocusOn("Edit1");
}

TEST_F(FocusMove, AControlThatCannotTakeTheFocusIsRefused) {
    struct Row {
        const char* Name;
        const char* Target;
        const char* Hidden;
        const char* Disabled;
    };
    // Hiding or disabling an outer container refuses the move just as hiding or disabling the
    // target does.
    const Row rows[] = {
        {"hidden target", "Edit2", "Edit2", nullptr},
        {"disabled target", "Edit2", nullptr, "Edit2"},
        {"hidden container", "Edit2", "Group2", nullptr},
        {"disabled container", "Edit2", nullptr, "Group2"},
        {"disabled outer container", "Edit1b", nullptr, "Panel"},
        {"hidden container as target", "Group2", "Group2", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        if (row.Hidden != nullptr) {
            Control(row.Hidden).SetVisible(false);
        }
        if (row.Disabled != nullptr) {
            Control(row.Disabled).SetEnabled(false);
        }
        log.clear();

        std::string error;
        try {
            form.FocusControl(Control(row.Target));
        } catch (const EInvalidOperation& refused) {
            error = refused.what();
        }

        // If nothing is thrown, error stays empty and this check fails.
        EXPECT_EQ(error, "Cannot focus a disabled or invisible window");
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(form.ActiveControl(), &Control("Edit1"));
        // Hidden and disabled controls are restored so the next row starts from the full form.
        if (row.Hidden != nullptr) {
            Control(row.Hidden).SetVisible(true);
        }
        if (row.Disabled != nullptr) {
            Control(row.Disabled).SetEnabled(true);
        }
    }
}

}  // namespace
}  // namespace kalvora::toolkit::testing
