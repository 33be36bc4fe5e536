// The Enter navigator on the main window and on its own.
#include "tests/ui/MainWindowFixture.h"

namespace kalvora::testing {
namespace {

// The navigator's widget is hidden and disabled, yet its Enter-as-Tab is on, its parent is the
// form and its widget keeps an 80 by 27 place at (416, 272).
TEST_F(MainWindowTest, TheNavigatorIsAnInvisibleDisabledChildOfferedFirst) {
    TEnterAsTab& navigator = form().EnterAsTab1;
    EXPECT_FALSE(navigator.Visible());
    EXPECT_FALSE(navigator.Enabled());
    EXPECT_FALSE(navigator.Widget()->isVisible());
    EXPECT_TRUE(navigator.EnterAsTab());
    EXPECT_EQ(navigator.Parent(), &form());
    EXPECT_EQ(navigator.Widget()->geometry(), QRect(416, 272, 80, 27));
    // Each child adds 1 when it is not windowed, because the bool converts to 0 or 1, so the count
    // of exactly 1 is the navigator alone.
    int nonWindowed = 0;
    for (toolkit::TControl* child : form().Children()) {
        nonWindowed += !child->IsWindowed();
    }
    EXPECT_EQ(nonWindowed, 1) << "the navigator must be the window's only non-windowed child";
}

TEST_F(MainWindowTest, SwitchedOffEnterKeepsItsOrdinaryMeaning) {
    // With Enter-as-Tab off, Enter in an edit leaves the focus in place, but Enter on Button1
    // still presses Reset and turns inMonth's 9 back into 0.
    form().EnterAsTab1.SetEnterAsTab(false);
    Focus("pln");
    Press(Qt::Key_Return);
    EXPECT_EQ(Focused(), "pln");
    Focus("Button1");
    SetText(Field::inMonth, "9");
    Press(Qt::Key_Return);  // buttons still take Enter
    EXPECT_EQ(Text(Field::inMonth), "0");
}

// A navigator that belongs to no form leaves Result at 0, even for Enter.
TEST(EnterAsTab, OutsideAnyWindowItDoesNothing) {
    TEnterAsTab navigator;
    toolkit::DialogKeyNotification enter{.KeyCode = toolkit::vk::Enter};
    navigator.DialogKey(enter);
    EXPECT_EQ(enter.Result, 0);
}

TEST_F(MainWindowTest, TheNavigatorDeclinesOtherKeysAndButtons) {
    struct Row {
        const char* Focus;
        std::uint16_t Key;
        int Result;
    };
    // Only Enter in an edit is taken (Result 1), while Escape, Tab and Enter on a button give 0.
    const Row rows[] = {{"pln", toolkit::vk::Enter, 1},
                        {"pln", toolkit::vk::Escape, 0},
                        {"pln", toolkit::vk::Tab, 0},
                        {"Button1", toolkit::vk::Enter, 0}};
    for (const Row& row : rows) {
        Focus(row.Focus);
        toolkit::DialogKeyNotification notification{.KeyCode = row.Key};
        form().EnterAsTab1.DialogKey(notification);
        EXPECT_EQ(notification.Result, row.Result) << row.Focus << " key " << row.Key;
    }
    EXPECT_EQ(Focused(), "Button1") << "declining moves nothing";
}

}  // namespace
}  // namespace kalvora::testing
