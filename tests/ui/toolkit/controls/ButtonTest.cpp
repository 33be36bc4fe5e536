/*
 * Tests TButton on a form with one edit and three buttons: which button is marked as the default,
 * which button Enter, Space and Escape press, the modal result a click stores in the form, and how
 * a mouse press, which moves the focus and runs the edit's OnExit, interacts with the click on
 * release. The PushButtons fixture logs every OnClick by name in clicks and starts each test with
 * the form shown and the focus on Edit, the tab stop 0. Its Marked helper compares the model's
 * mark with the QPushButton default flag that drives the drawing.
 */
#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include <map>
#include <string>
#include <vector>

#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/boxes/WarningBox.h"
#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/controls/Edit.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

using kalvora::testing::ModalBoxDriver;

// clang-format off
const ControlRow kButtonRows[] = {
    // Name             Kind           Parent Left Top Width Height Caption     Tab  Style
    {"Edit",            Make<TEdit>,   "",       5,   5,  100,   21, "",         0},
    {"DefaultButton",   Make<TButton>, "",       5,  40,   75,   25, "&Default", 1, {.Default = true}},
    {"Plain",           Make<TButton>, "",      90,  40,   75,   25, "&Plain",   2, {.ModalResult = 1}},
    {"CancelButton",    Make<TButton>, "",     175,  40,   75,   25, "Cancel",   3,
     {.Cancel = true, .ModalResult = 2}},
};
// clang-format on

const char* const kButtons[] = {"DefaultButton", "Plain", "CancelButton"};

class PushButtons : public ToolkitTest {
  protected:
    // OnClick handlers are installed before the form is shown, so no click can be missed, and each
    // test starts from focus on Edit.
    void SetUp() override {
        for (const char* name : kButtons) {
            form.Find<TButton>(name).OnClick = [this, name] { clicks.push_back(name); };
        }
        ASSERT_TRUE(ShowAndActivate(form));
        ASSERT_EQ(FocusedName(), "Edit");
    }

    TButton& Button(std::string_view name) { return form.Find<TButton>(name); }
    void FocusOn(std::string_view name) {
        form.FocusControl(form.Find<TWinControl>(name));
        ASSERT_EQ(FocusedName(), name);
    }
    // The marked buttons, by our model and by what the widget draws.
    std::vector<std::string> Marked() {
        std::vector<std::string> marked;
        for (const char* name : kButtons) {
            const bool drawn = static_cast<QPushButton*>(Button(name).Widget())->isDefault();
            EXPECT_EQ(Button(name).Marked(), drawn) << name;
            if (Button(name).Marked()) {
                marked.push_back(name);
            }
        }
        return marked;
    }

    // A member, so every test gets a fresh form built from kButtonRows.
    TForm form{kTestFormProperties, kButtonRows};
    std::vector<std::string> clicks;
};

using Names = std::vector<std::string>;

using ButtonMarks = ToolkitTest;

// The form is never shown here: the mark comes from the Default style flag alone.
TEST_F(ButtonMarks, ANewButtonIsMarkedByItsDefaultFlag) {
    TForm form(kTestFormProperties, kButtonRows);
    EXPECT_TRUE(form.Find<TButton>("DefaultButton").Marked());
    EXPECT_FALSE(form.Find<TButton>("Plain").Marked());
    EXPECT_FALSE(form.Find<TButton>("CancelButton").Marked());
}

// Each row starts from the previous row's focus; a focused button takes the mark alone, and focus
// on anything else gives it back to the button with the Default flag.
TEST_F(PushButtons, TheFocusedButtonIsTheOnlyMarkedOneElseTheDefaultOnes) {
    struct Row {
        const char* Focus;
        Names Marked;
    };
    const Row rows[] = {
        {"Plain", {"Plain"}},        {"CancelButton", {"CancelButton"}},
        {"Edit", {"DefaultButton"}}, {"DefaultButton", {"DefaultButton"}},
        {"Plain", {"Plain"}},        {"Edit", {"DefaultButton"}},
    };
    EXPECT_EQ(Marked(), Names{"DefaultButton"}) << "focus on the edit at first";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Focus);
        FocusOn(row.Focus);
        EXPECT_EQ(Marked(), row.Marked);
    }
    // The last row leaves the focus on Edit, tab stop 0, so two Tabs pass DefaultButton, stop 1,
    // and land on Plain, stop 2.
    PressKey(Qt::Key_Tab);  // to DefaultButton, by keyboard
    PressKey(Qt::Key_Tab);  // to Plain
    EXPECT_EQ(Marked(), Names{"Plain"});
}

struct KeyRow {
    const char* Name;
    const char* Focus;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    Names Clicked;
    // The button disabled for this row only, or nullptr for none.
    const char* Disabled = nullptr;
};

// Shift, Ctrl or Alt with Enter or Escape presses nothing; plain Escape presses CancelButton
// wherever the focus is, and a disabled target means no click at all.
const KeyRow kKeyRows[] = {
    {"Enter on a focused button", "Plain", Qt::Key_Return, Qt::NoModifier, {"Plain"}},
    {"keypad Enter", "Plain", Qt::Key_Enter, Qt::KeypadModifier, {"Plain"}},
    {"Enter on the default button",
     "DefaultButton",
     Qt::Key_Return,
     Qt::NoModifier,
     {"DefaultButton"}},
    {"keypad Enter in the edit: the default button",
     "Edit",
     Qt::Key_Enter,
     Qt::KeypadModifier,
     {"DefaultButton"}},
    {"Enter in the edit: the default button",
     "Edit",
     Qt::Key_Return,
     Qt::NoModifier,
     {"DefaultButton"}},
    {"Enter on the Cancel button",
     "CancelButton",
     Qt::Key_Return,
     Qt::NoModifier,
     {"CancelButton"}},
    {"Shift+Enter", "Plain", Qt::Key_Return, Qt::ShiftModifier, {}},
    {"Shift+keypad Enter", "Plain", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, {}},
    {"Ctrl+Enter", "Plain", Qt::Key_Return, Qt::ControlModifier, {}},
    {"Ctrl+keypad Enter", "Plain", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, {}},
    {"Alt+Enter", "Plain", Qt::Key_Return, Qt::AltModifier, {}},
    {"Alt+keypad Enter", "Plain", Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, {}},
    {"Shift+Enter in the edit", "Edit", Qt::Key_Return, Qt::ShiftModifier, {}},
    {"Shift+keypad Enter in the edit",
     "Edit",
     Qt::Key_Enter,
     Qt::ShiftModifier | Qt::KeypadModifier,
     {}},
    {"Esc in the edit", "Edit", Qt::Key_Escape, Qt::NoModifier, {"CancelButton"}},
    {"Esc on another button", "Plain", Qt::Key_Escape, Qt::NoModifier, {"CancelButton"}},
    {"Esc on the Cancel button", "CancelButton", Qt::Key_Escape, Qt::NoModifier, {"CancelButton"}},
    {"Shift+Esc", "Edit", Qt::Key_Escape, Qt::ShiftModifier, {}},
    {"Ctrl+Esc", "Edit", Qt::Key_Escape, Qt::ControlModifier, {}},
    {"Esc, Cancel button disabled", "Edit", Qt::Key_Escape, Qt::NoModifier, {}, "CancelButton"},
    {"Enter, default button disabled", "Edit", Qt::Key_Return, Qt::NoModifier, {}, "DefaultButton"},
    {"Space on a focused button", "Plain", Qt::Key_Space, Qt::NoModifier, {"Plain"}},
};

TEST_F(PushButtons, EnterPressesTheMarkedButtonEscTheCancelButtonOnceEach) {
    for (const KeyRow& row : kKeyRows) {
        SCOPED_TRACE(row.Name);
        FocusOn(row.Focus);
        if (row.Disabled != nullptr) {
            Button(row.Disabled).SetEnabled(false);
        }
        // Cleared after the focus move, so only the key's own clicks are compared.
        clicks.clear();

        PressKey(row.Key, row.Modifiers);

        EXPECT_EQ(clicks, row.Clicked);
        EXPECT_EQ(FocusedName(), row.Focus) << "a button press moves no focus by itself";
        // Re-enabled so that later rows see all buttons enabled.
        if (row.Disabled != nullptr) {
            Button(row.Disabled).SetEnabled(true);
        }
    }
}

// Plain carries ModalResult 1 and CancelButton 2; Escape clicks CancelButton, which stores its 2
// over the 1.
TEST_F(PushButtons, ClickStoresTheModalResultInTheWindow) {
    EXPECT_EQ(form.ModalResult(), 0);
    QTest::mouseClick(Button("Plain").Widget(), Qt::LeftButton);
    EXPECT_EQ(form.ModalResult(), 1);
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(form.ModalResult(), 2);
    EXPECT_EQ(clicks, (Names{"Plain", "CancelButton"}));
}

// The press alone runs Edit's OnExit and moves the focus and the mark to Plain; only the release
// runs OnClick.
TEST_F(PushButtons, MousePressMovesTheFocusAndTheReleaseClicks) {
    form.Find<TEdit>("Edit").OnExit = [this] { clicks.push_back("exit Edit"); };

    QTest::mousePress(Button("Plain").Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, Names{"exit Edit"});
    EXPECT_EQ(FocusedName(), "Plain");
    EXPECT_EQ(Marked(), Names{"Plain"});
    QTest::mouseRelease(Button("Plain").Widget(), Qt::LeftButton);

    EXPECT_EQ(clicks, (Names{"exit Edit", "Plain"}));
}

// The warning box opens from Edit's OnExit during the press; the click is dropped and the button
// is not left pressed, but the focus stays on Plain.
TEST_F(PushButtons, AModalBoxOpenedByTheExitHandlerCancelsTheClick) {
    form.Find<TEdit>("Edit").OnExit = [] { ShowWarningBox("Harga Emas WAJIB DIISI"); };
    ModalBoxDriver driver;
    driver.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));

    QTest::mouseClick(Button("Plain").Widget(), Qt::LeftButton);

    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen().front().ObjectName, "WarningBox");
    EXPECT_TRUE(clicks.empty()) << "the click whose press opened a box must not run";
    EXPECT_FALSE(static_cast<QPushButton*>(Button("Plain").Widget())->isDown());
    EXPECT_EQ(form.ActiveControl(), &Button("Plain"));

    // The next click, with no box, goes through.
    QTest::mouseClick(Button("Plain").Widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, Names{"Plain"});
}

// The exception from OnExit is shown as an ErrorReport box whose text gains a final period, and it
// is closed with its OK button.
TEST_F(PushButtons, AnErrorReportFromTheExitHandlerCancelsTheClick) {
    form.Find<TEdit>("Edit").OnExit = [] {
        throw std::runtime_error("'1.500.000' is not a valid integer value");
    };
    ModalBoxDriver driver;
    driver.Answer(ModalBoxDriver::ClickButton("OK"));

    QTest::mouseClick(Button("Plain").Widget(), Qt::LeftButton);

    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen().front().ObjectName, "ErrorReport");
    EXPECT_EQ(driver.Seen().front().Text, "'1.500.000' is not a valid integer value.");
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(form.ActiveControl(), &Button("Plain"));
}

}  // namespace
}  // namespace kalvora::toolkit::testing
