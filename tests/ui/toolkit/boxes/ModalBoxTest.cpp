// A modal box and the window it was opened over, their states driven directly: on the offscreen
// platform no window manager minimizes or restores anything on its own, so only the box's own
// rule can take it along.
#include "ui/toolkit/boxes/ModalBox.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

using kalvora::testing::ModalBoxDriver;

using ModalBox = ToolkitTest;

void SetMinimized(QWidget& window, bool minimized) {
    window.setWindowState(minimized ? window.windowState() | Qt::WindowMinimized
                                    : window.windowState() & ~Qt::WindowMinimized);
}

TEST_F(ModalBox, GoesWithTheWindowItWasOpenedOverAndComesBackWhenThatWindowIsRestored) {
    TForm form(kTestFormProperties, {});
    ASSERT_TRUE(ShowAndActivate(form));
    QWidget& main = *form.Widget();
    bool wentAlong = false;
    bool cameBack = false;
    ModalBoxDriver driver;
    driver.Answer([&](QWidget& box) {
        SetMinimized(main, true);
        wentAlong = QTest::qWaitFor([&] { return box.isMinimized(); });
        SetMinimized(main, false);
        cameBack = QTest::qWaitFor([&] { return !box.isMinimized() && box.isVisible(); });
        static_cast<QDialog&>(box).accept();
    });
    QDialog dialog;

    EXPECT_EQ(RunModalBox(dialog), QDialog::Accepted);

    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_TRUE(wentAlong) << "the box stayed on the screen with its window minimized";
    EXPECT_TRUE(cameBack) << "the box stayed minimized with its window restored";
}

}  // namespace
}  // namespace kalvora::toolkit::testing
