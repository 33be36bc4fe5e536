/*
 * Tests how a key press on a shown form is routed. Tab and Shift+Tab walk the tab stops with
 * wrap-around, an edit keeps its arrows, and on a button or group box the arrows move among the
 * container's direct children. Keys the focused control does not keep are offered to the window's
 * recording control. The fixture attaches recorders that write every offer into the shared
 * OfferLog, then shows and activates the form, so each test starts with EditA focused. The last
 * two tests skip showing the form and call RouteKeyPress on a form with no active control.
 */
#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>
#include <string>
#include <vector>

#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/controls/Edit.h"
#include "ui/toolkit/controls/GroupBox.h"
#include "ui/toolkit/kernel/Form.h"
#include "ui/toolkit/kernel/InputRouting.h"
#include "ui/toolkit/kernel/KeyCodes.h"

namespace kalvora::toolkit::testing {
namespace {

// Two group boxes with an edit each around a push button; a recording control sees what the
// window offers. Walk list: GroupA, EditA, Button, GroupB, EditB.
// clang-format off
const ControlRow kKeyRows[] = {
    // Name        Kind                     Parent     Left Top Width Height Caption   Tab
    {"Recorder",   Make<RecordingGraphic>,  "",           0,   0,    0,    0, ""},
    {"GroupB",     Make<TGroupBox>,         "",         160,   5,  140,   60, "B",      2},
    {"EditB",      Make<TEdit>,             "GroupB",    10,  25,  100,   21, "",       0},
    {"GroupA",     Make<TGroupBox>,         "",           5,   5,  140,   60, "A",      0},
    {"EditA",      Make<TEdit>,             "GroupA",    10,  25,  100,   21, "",       0},
    {"Button",     Make<TButton>,           "",           5,  80,   75,   25, "Button", 1},
};
// clang-format on

constexpr std::uint32_t kAlt = kAltKeyDataBit;

// The fixture builds one form per test from kKeyRows. In that table GroupB comes before GroupA, so
// tab order, not creation order, decides the walk.
class KeyRouting : public ToolkitTest {
  protected:
    // Recorders are attached before the form is shown, so the log covers everything from the first
    // press. A failed activation is fatal in SetUp, so gtest skips the test body.
    void SetUp() override {
        AttachRecorders(form, offers);
        ASSERT_TRUE(ShowAndActivate(form));
    }

    // Focuses a named control through the form and checks that focus really arrived there, so a
    // row's starting point is verified before its key is pressed.
    void FocusOn(std::string_view name) {
        form.FocusControl(form.Find<TWinControl>(name));
        ASSERT_EQ(FocusedName(), name);
    }

    // Casts the edit's widget to QLineEdit to set and read the caret directly, which assumes every
    // TEdit is backed by a QLineEdit.
    QLineEdit& Line(std::string_view name) {
        return *static_cast<QLineEdit*>(form.Find<TEdit>(name).Widget());
    }

    TForm form{kTestFormProperties, kKeyRows};
    OfferLog offers;
};

// The group boxes are in the walk list but are not stops, so the cycle holds only the two edits
// and the button.
TEST_F(KeyRouting, TabAndShiftTabWalkTheStopsThroughTheWrap) {
    const std::vector<std::string> cycle = {"EditA", "Button", "EditB"};
    ASSERT_EQ(FocusedName(), "EditA") << "first activation";
    // The index step % size makes the last Tab wrap: step 1 gives "Button", and step 3 gives index
    // 0, which is "EditA" again.
    for (std::size_t step = 1; step <= cycle.size(); ++step) {
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(FocusedName(), cycle[step % cycle.size()]) << "Tab, step " << step;
    }
    // Shift+Tab arrives from Qt as Backtab, but a bare Tab with Shift walks backward too.
    for (int key : {Qt::Key_Backtab, Qt::Key_Tab}) {
        // The index (size - step) % size walks backward. Step 1 gives index 2, "EditB", which
        // wraps from EditA to the end, and step 3 gives index 0, "EditA".
        for (std::size_t step = 1; step <= cycle.size(); ++step) {
            PressKey(key, Qt::ShiftModifier);
            EXPECT_EQ(FocusedName(), cycle[(cycle.size() - step) % cycle.size()])
                << "Shift+Tab as key " << key << ", step " << step;
        }
    }
    // Each backward loop takes three steps and ends on EditA, and the form's active control
    // follows the focus.
    EXPECT_EQ(form.ActiveControl()->Name(), "EditA");
    EXPECT_TRUE(offers.empty()) << "the window's own Tab is not offered";
}

TEST_F(KeyRouting, AnEditKeepsTheArrowsForItsCaret) {
    form.Find<TEdit>("EditA").SetText("abc");
    Line("EditA").setCursorPosition(3);

    // The caret starts after "abc" at 3, and Left moves it to 2. Left then Right returns it to 2,
    // which shows that each arrow reached the edit and none moved the focus.
    PressKey(Qt::Key_Left);
    EXPECT_EQ(Line("EditA").cursorPosition(), 2);
    PressKey(Qt::Key_Left);
    PressKey(Qt::Key_Right);
    EXPECT_EQ(Line("EditA").cursorPosition(), 2);
    // Up and Down are pressed only to check afterwards that they neither leave the edit nor get
    // offered.
    PressKey(Qt::Key_Up);
    PressKey(Qt::Key_Down);

    EXPECT_EQ(FocusedName(), "EditA");
    EXPECT_TRUE(offers.empty());
}

TEST_F(KeyRouting, ArrowsOnAButtonOrGroupBoxWalkTheContainersChildren) {
    struct Row {
        const char* From;
        Qt::Key Key;
        const char* To;
    };
    // The window's direct children in tab order: GroupA, Button, GroupB.
    const Row rows[] = {
        {"Button", Qt::Key_Right, "GroupB"}, {"Button", Qt::Key_Down, "GroupB"},
        {"Button", Qt::Key_Left, "GroupA"},  {"Button", Qt::Key_Up, "GroupA"},
        {"GroupB", Qt::Key_Right, "GroupA"}, {"GroupA", Qt::Key_Up, "GroupB"},
        {"GroupA", Qt::Key_Down, "Button"},
    };
    // Each row focuses its own starting control, so rows do not depend on one another. The button
    // sits in the middle of GroupA, Button, GroupB: Right and Down go to the next sibling, Left
    // and Up to the previous, and the ends wrap. The arrows never enter a group box's edit.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.From) + " key " + std::to_string(row.Key));
        FocusOn(row.From);
        PressKey(row.Key);
        EXPECT_EQ(FocusedName(), row.To);
        // The form's active control must move together with the keyboard focus.
        EXPECT_EQ(form.ActiveControl()->Name(), row.To);
    }
    EXPECT_TRUE(offers.empty());
}

// The group box can only be focused by an arrow because Tab passes over it. Tab from the box then
// reaches the first stop inside it.
TEST_F(KeyRouting, TabFromAFocusedGroupBoxGoesToItsContents) {
    FocusOn("Button");
    PressKey(Qt::Key_Right);
    ASSERT_EQ(FocusedName(), "GroupB");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), "EditB");
}

// A key with its modifiers, pressed while Focused has focus, and the one offer expected besides
// the Alt press itself.
struct OfferRow {
    const char* Name;
    const char* Focused;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    std::optional<Offer> Expected;  // none: the window is not sent the key
};

// The table covers three kinds of row. Rows where the focused control keeps the key (a letter or
// arrow in the edit, Space on the button) expect no offer. Rows such as Enter, Esc and Ctrl+Tab
// expect one offer without the Alt bit. Any Alt row is offered with kAlt, and letters and digits
// arrive as their character.
const OfferRow kOfferRows[] = {
    {"a letter", "EditA", Qt::Key_A, Qt::NoModifier, std::nullopt},
    {"Space", "Button", Qt::Key_Space, Qt::NoModifier, std::nullopt},
    {"Enter", "EditA", Qt::Key_Return, Qt::NoModifier, Offer{"Recorder", 13, 0}},
    {"keypad Enter", "EditA", Qt::Key_Enter, Qt::KeypadModifier, Offer{"Recorder", 13, 0}},
    {"Esc", "EditA", Qt::Key_Escape, Qt::NoModifier, Offer{"Recorder", 27, 0}},
    {"Execute", "EditA", Qt::Key_Execute, Qt::NoModifier, Offer{"Recorder", 43, 0}},
    {"Cancel", "EditA", Qt::Key_Cancel, Qt::NoModifier, Offer{"Recorder", 3, 0}},
    {"Shift+Enter", "EditA", Qt::Key_Return, Qt::ShiftModifier, Offer{"Recorder", 13, 0}},
    {"arrow kept by the edit", "EditA", Qt::Key_Left, Qt::NoModifier, std::nullopt},
    {"Ctrl+Tab", "EditA", Qt::Key_Tab, Qt::ControlModifier, Offer{"Recorder", 9, 0}},
    {"Ctrl+Tab on a button", "Button", Qt::Key_Tab, Qt::ControlModifier, Offer{"Recorder", 9, 0}},
    {"Alt+letter", "EditA", Qt::Key_A, Qt::AltModifier, Offer{"Recorder", 'A', kAlt}},
    {"Alt+digit", "EditA", Qt::Key_5, Qt::AltModifier, Offer{"Recorder", '5', kAlt}},
    {"Alt+arrow in an edit", "EditA", Qt::Key_Left, Qt::AltModifier, Offer{"Recorder", 37, kAlt}},
    {"Alt+arrow on a button", "Button", Qt::Key_Right, Qt::AltModifier,
     Offer{"Recorder", 39, kAlt}},
    {"Alt+Tab", "EditA", Qt::Key_Tab, Qt::AltModifier, Offer{"Recorder", 9, kAlt}},
    {"Alt+Enter", "EditA", Qt::Key_Return, Qt::AltModifier, Offer{"Recorder", 13, kAlt}},
};

TEST_F(KeyRouting, KeysTheFocusedControlDoesNotKeepAreOfferedAndAltOffersEveryKey) {
    for (const OfferRow& row : kOfferRows) {
        SCOPED_TRACE(row.Name);
        FocusOn(row.Focused);
        // The log is cleared after focusing, so only the press under test is compared.
        offers.clear();

        PressKey(row.Key, row.Modifiers);

        OfferLog expected;
        // The Alt press itself is expected first, before the row's key.
        if (row.Modifiers.testFlag(Qt::AltModifier)) {
            // Pressing Alt itself is a key press with Alt held.
            expected.push_back({"Recorder", VirtualKeyCode(Qt::Key_Alt), kAlt});
        }
        if (row.Expected) {
            expected.push_back(*row.Expected);
        }
        EXPECT_EQ(offers, expected);
        EXPECT_EQ(FocusedName(), row.Focused) << "none of these keys moves the focus";
    }
}

TEST_F(KeyRouting, AConsumedKeyNeverReachesTheEdit) {
    // Unconsumed, the edit types Alt+digit like the digit (the check that the key would reach
    // the edit at all); consumed, it types nothing.
    for (bool consumed : {false, true}) {
        SCOPED_TRACE(consumed ? "consumed" : "declined");
        // Acts decides whether the recorder consumes the offered key.
        RecorderOf(form, "Recorder").Acts = consumed;
        form.Find<TEdit>("EditA").SetText("");
        offers.clear();

        PressKey(Qt::Key_5, Qt::AltModifier);

        // This is fatal so that offers.back() is never reached on an empty log.
        ASSERT_FALSE(offers.empty());
        EXPECT_EQ(offers.back().KeyCode, '5');
        EXPECT_EQ(form.Find<TEdit>("EditA").Text(), consumed ? "" : "5");
    }
}

using WindowRule = ToolkitTest;

// This test has no fixture SetUp, so the form is never shown and has no active control.
TEST_F(WindowRule, ArrowWithoutActiveControlIsOfferedToNobody) {
    TForm form(kTestFormProperties, kKeyRows);
    OfferLog offers;
    AttachRecorders(form, offers);
    ASSERT_EQ(form.ActiveControl(), nullptr);

    const QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // RouteKeyPress returns whether the key was consumed. An arrow with no active control is
    // neither consumed, nor offered, nor does it pick a control.
    EXPECT_FALSE(RouteKeyPress(form, right)) << "not consumed";

    EXPECT_TRUE(offers.empty());
    EXPECT_EQ(form.ActiveControl(), nullptr);
}

TEST_F(WindowRule, TabWithoutActiveControlGoesToTheFirstStop) {
    TForm form(kTestFormProperties, kKeyRows);
    OfferLog offers;
    AttachRecorders(form, offers);

    const QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Tab with no active control is consumed and focuses the first stop, EditA, without offering
    // anything.
    EXPECT_TRUE(RouteKeyPress(form, tab)) << "consumed";

    ASSERT_NE(form.ActiveControl(), nullptr);
    EXPECT_EQ(form.ActiveControl()->Name(), "EditA");
    EXPECT_TRUE(offers.empty());
}

}  // namespace
}  // namespace kalvora::toolkit::testing
