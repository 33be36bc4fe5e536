// The main window and its boxes under a real window manager.
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "tests/ui/MainWindowFixture.h"

namespace kalvora::testing {
namespace {

using X11WindowTest = MainWindowTest;

// Bound for what the window manager does in its own time; generous, since a loaded machine
// (tests run in parallel) can keep openbox waiting for seconds.
constexpr int kWindowManagerMs = 30000;

TEST_F(X11WindowTest, TheWindowIsCentredOnTheDesktopFrameIncluded) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const auto centred = [&] {
        const QRect frame = form().Widget()->frameGeometry();
        return frame != form().Widget()->geometry() &&
               std::abs(frame.left() - (desktop.left() + (desktop.width() - frame.width()) / 2)) <=
                   1 &&
               std::abs(frame.top() - (desktop.top() + (desktop.height() - frame.height()) / 2)) <=
                   1;
    };
    // The window manager adds its frame once the window is mapped; the window then moves.
    (void)QTest::qWaitFor(centred, kWindowManagerMs);
    const QRect frame = form().Widget()->frameGeometry();
    EXPECT_NE(frame, form().Widget()->geometry()) << "no frame";
    EXPECT_NEAR(frame.left(), desktop.left() + (desktop.width() - frame.width()) / 2, 1);
    EXPECT_NEAR(frame.top(), desktop.top() + (desktop.height() - frame.height()) / 2, 1);
}

TEST_F(X11WindowTest, AfterAWarningTheMainWindowIsActiveWithTheFocusBackInTheGoldPrice) {
    Focus("emas");
    boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    QTest::mouseClick(form().Button1.Widget(), Qt::LeftButton);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].focusedButton, "Retry");
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget(), kWindowManagerMs));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return form().emas.Widget()->hasFocus(); }, kWindowManagerMs));
    EXPECT_EQ(Focused(), "emas");
}

TEST_F(X11WindowTest, HidingTheAboutBoxReactivatesTheMainWindow) {
    Focus("Button2");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(about().Widget(), kWindowManagerMs));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(about().Widget()->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget(), kWindowManagerMs));
    EXPECT_EQ(Focused(), "Button2");
}

}  // namespace
}  // namespace kalvora::testing
