// A layout table that cannot be built as written is refused at once, with a message that names
// the row, instead of a first match silently winning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/controls/Edit.h"
#include "ui/toolkit/controls/GroupBox.h"
#include "ui/toolkit/controls/Label.h"
#include "ui/toolkit/kernel/Errors.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

// One table that must fail to build, paired with the exact ELayoutError text it must raise.
struct BadLayout {
    const char* Name;
    std::vector<ControlRow> Rows;
    const char* Message;
};

using LayoutCheck = ToolkitTest;

// The cases cover four rules. A name may not repeat, and that includes the form's own name. A
// parent must appear in an earlier row. A parent must be able to hold controls. Every row needs a
// kind.
TEST_F(LayoutCheck, ARowThatCannotBeBuiltAsWrittenIsRefused) {
    const BadLayout layouts[] = {
        {"a name used twice",
         {{"Edit", Make<TEdit>, "", 0, 0, 50, 21}, {"Edit", Make<TEdit>, "", 0, 30, 50, 21}},
         "Layout of TestForm: the name 'Edit' is used twice"},
        {"the form's own name",
         {{"TestForm", Make<TEdit>, "", 0, 0, 50, 21}},
         "Layout of TestForm: the name 'TestForm' is used twice"},
        {"an unknown parent",
         {{"Edit", Make<TEdit>, "Group", 0, 0, 50, 21}},
         "Layout of TestForm: 'Edit' names the parent 'Group', which is not listed before it"},
        {"a child before its parent",
         {{"Edit", Make<TEdit>, "Group", 0, 0, 50, 21},
          {"Group", Make<TGroupBox>, "", 0, 0, 100, 100}},
         "Layout of TestForm: 'Edit' names the parent 'Group', which is not listed before it"},
        {"a parent that holds no controls",
         {{"Caption", Make<TLabel>, "", 0, 0, 50, 13, "x"},
          {"Edit", Make<TEdit>, "Caption", 0, 0, 50, 21}},
         "Layout of TestForm: 'Edit' names the parent 'Caption', which cannot hold controls"},
        {"a row without a kind",
         {{"Edit", nullptr, "", 0, 0, 50, 21}},
         "Layout of TestForm: 'Edit' has no kind"},
    };
    for (const BadLayout& layout : layouts) {
        SCOPED_TRACE(layout.Name);
        std::string message;
        // If construction does not throw, message stays empty and the comparison fails. An
        // exception of any other type is not caught here and propagates out of the test.
        try {
            TForm form(kTestFormProperties, layout.Rows);
        } catch (const ELayoutError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, layout.Message);
    }
}

// The label row has an empty parent and ends up under the form itself.
TEST_F(LayoutCheck, AGoodTableBuildsEveryRowUnderItsParent) {
    const ControlRow rows[] = {
        {"Group", Make<TGroupBox>, "", 0, 0, 100, 100, "G", 0},
        {"Edit", Make<TEdit>, "Group", 5, 20, 50, 21, "", 0},
        {"Caption", Make<TLabel>, "", 0, 110, 50, 13, "x"},
    };
    TForm form(kTestFormProperties, rows);
    // Controls() counts all three rows, including the edit nested in the group.
    ASSERT_EQ(form.Controls().size(), 3u);
    EXPECT_EQ(form.Find<TEdit>("Edit").Parent(), &form.Find<TGroupBox>("Group"));
    EXPECT_EQ(form.Find<TLabel>("Caption").Parent(), &form);
}

}  // namespace
}  // namespace kalvora::toolkit::testing
