// How an announcement is said: each control by its name and what it shows, in sentences, as the
// shown notification of the window.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QWidget>
#include <vector>

#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/accessible/Announcer.h"
#include "ui/toolkit/accessible/Notification.h"
#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/controls/Edit.h"
#include "ui/toolkit/controls/Label.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

// clang-format off
const ControlRow kRows[] = {
    // Name      Kind           Parent Left Top Width Height Caption                Tab  Style
    {"Calc",     Make<TButton>, "",       5,  40,   75,   25, "Calc",                0},
    {"Verdict",  Make<TLabel>,  "",       5,  70,    3,   13, "Owed",                kNoTabOrder},
    {"Question", Make<TLabel>,  "",       5,  85,   40,   13, "Comments?"},
    {"Label",    Make<TLabel>,  "",       5,  90,   40,   13, "Monthly"},
    {"Monthly",  Make<TEdit>,   "",      50,  90,  100,   21, "100,000.00", 1, {.LabeledBy = "Label"}},
    {"Empty",    Make<TEdit>,   "",      50, 120,  100,   21, "",           2},
};
// clang-format on

class Said : public ToolkitTest {
  protected:
    QWidget* Widget(std::string_view name) { return form.Find<TControl>(name).Widget(); }

    TForm form{kTestFormProperties, kRows};
};

TEST_F(Said, EachControlByItsNameAndTextInSentences) {
    EXPECT_EQ(
        AnnouncementOf({Widget("Verdict"), Widget("Empty"), Widget("Question"), Widget("Monthly")}),
        "Owed. Comments? Monthly 100,000.00");
    EXPECT_EQ(AnnouncementOf({Widget("Empty")}), "");  // nothing to say
}

// The notification of a window is one object, outside the window's tree of controls, named by
// the latest message. (Offscreen, Qt has no accessibility bridge to send the show event to.)
TEST_F(Said, AsTheOneNotificationOfTheWindowOutsideItsTreeOfControls) {
    Notify(*Widget("Calc"), "first");
    Notify(*Widget("Monthly"), "second");
    const auto notifications = form.Widget()->findChildren<QObject*>("Notification");
    ASSERT_EQ(notifications.size(), 1);
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(notifications[0]);
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name), "second");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.Widget());
    EXPECT_EQ(notification->parent(), window);
    for (int i = 0; i < window->childCount(); ++i) {
        EXPECT_NE(window->child(i), notification);
    }
}

}  // namespace
}  // namespace kalvora::toolkit::testing
