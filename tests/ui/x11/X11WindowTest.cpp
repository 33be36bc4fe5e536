// The main window and its boxes under a real window manager.
#include <QGuiApplication>
#include <QScreen>

#include "tests/ui/MainWindowFixture.h"

namespace kalvora::testing {
namespace {

using X11WindowTest = MainWindowTest;

TEST_F(X11WindowTest, TheWindowIsCentredOnTheDesktopFrameIncluded) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // The window manager adds its frame once the window is mapped.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form().Widget()->frameGeometry() != form().Widget()->geometry(); }, 3000));
    QTest::qWait(100);
    const QRect frame = form().Widget()->frameGeometry();
    EXPECT_NEAR(frame.left(), desktop.left() + (desktop.width() - frame.width()) / 2, 1);
    EXPECT_NEAR(frame.top(), desktop.top() + (desktop.height() - frame.height()) / 2, 1);
}

TEST_F(X11WindowTest, AfterAWarningTheMainWindowIsActiveWithTheFocusBackInTheGoldPrice) {
    Focus("emas");
    boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    QTest::mouseClick(form().Button1.Widget(), Qt::LeftButton);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].focusedButton, "Retry");
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form().emas.Widget()->hasFocus(); }, 3000));
    EXPECT_EQ(Focused(), "emas");
}

TEST_F(X11WindowTest, HidingTheAboutBoxReactivatesTheMainWindow) {
    Focus("Button2");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(about().Widget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(about().Widget()->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget()));
    EXPECT_EQ(Focused(), "Button2");
}

}  // namespace
}  // namespace kalvora::testing
