// A group box can hold the focus (an arrow key from a sibling reaches it) but shows no sign of
// it: focused or not, it is drawn the same.
#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>

#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/controls/GroupBox.h"
#include "ui/toolkit/controls/Label.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

// clang-format off
const ControlRow kRows[] = {
    // Name     Kind             Parent   Left Top Width Height Caption    Tab
    {"Button",  Make<TButton>,   "",         5,   5,   75,   25, "Go",      0},
    {"Group",   Make<TGroupBox>, "",        90,   5,  200,  100, "Results", 1},
    {"Caption", Make<TLabel>,    "Group",    8,  24,   40,   13, "Sum"},
};
// clang-format on

class GroupBox : public ToolkitTest {
  protected:
    QImage Drawn() { return form.Find<TGroupBox>("Group").Widget()->grab().toImage(); }

    TForm form{kTestFormProperties, kRows};
};

TEST_F(GroupBox, TheFocusReachedByAnArrowKeyLeavesNoMark) {
    ASSERT_TRUE(ShowAndActivate(form));
    ASSERT_EQ(FocusedName(), "Button");
    const QImage unfocused = Drawn();

    PressKey(Qt::Key_Right);
    ASSERT_EQ(FocusedName(), "Group");
    EXPECT_TRUE(Drawn() == unfocused) << "the focused group box is drawn otherwise";
}

}  // namespace
}  // namespace kalvora::toolkit::testing
