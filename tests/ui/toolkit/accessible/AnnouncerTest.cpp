// How an announcement is said: each control by its name and what it shows, in sentences, as the
// application's shown notification.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <memory>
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

// The notification is one object of the application, named by the latest message, outside every
// window's tree of controls (Orca reads a dialog again as the context of anything in it). It
// outlives the window that said it: a screen reader asks for the name after the show event, and
// a short box may be gone by then. (Offscreen, Qt has no accessibility bridge to send the show
// event to.)
TEST_F(Said, AsTheApplicationsOneNotificationOutsideEveryWindow) {
    auto box = std::make_unique<QWidget>();
    Notify(*box, "from a box");
    const auto notifications = qApp->findChildren<QObject*>("Notification");
    ASSERT_EQ(notifications.size(), 1);
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(notifications[0]);
    ASSERT_NE(notification, nullptr);
    box.reset();
    EXPECT_EQ(notification->text(QAccessible::Name), "from a box");

    Notify(*Widget("Calc"), "first");
    Notify(*Widget("Monthly"), "second");
    EXPECT_EQ(qApp->findChildren<QObject*>("Notification"), notifications);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name), "second");
    EXPECT_EQ(notification->parent(), QAccessible::queryAccessibleInterface(qApp));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.Widget());
    for (int i = 0; i < window->childCount(); ++i) {
        EXPECT_NE(window->child(i), notification);
    }
}

}  // namespace
}  // namespace kalvora::toolkit::testing
