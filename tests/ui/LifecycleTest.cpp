// The program's windows over its lifetime: the first showing under a show command, and the
// end of the program when the main window closes.
#include <QTimer>

#include "tests/ui/MainWindowFixture.h"
#include "ui/toolkit/application/Application.h"

namespace kalvora::testing {
namespace {

TEST(Lifecycle, ClosingTheMainWindowEndsTheEventLoopEvenWithTheAboutBoxShown) {
    TForm1 main;
    TAboutBox about;
    main.SetMainForm(true);
    main.Show();
    about.Show();
    QTimer::singleShot(0, main.Widget(), [&] { main.Close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(main.Widget()->isVisible());
}

TEST(Lifecycle, ClosingTheAboutBoxOnlyHidesIt) {
    TForm1 main;
    TAboutBox about;
    main.SetMainForm(true);
    main.Show();
    about.Show();
    about.Close();
    EXPECT_FALSE(about.Widget()->isVisible());
    EXPECT_TRUE(main.Widget()->isVisible());
}

TEST(Lifecycle, StartedMaximizedTheControlsKeepTheirPlaces) {
    TForm1 main;
    toolkit::ShowMainWindow(main, toolkit::ShowCommand::Maximized);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.Widget()));
    EXPECT_TRUE(main.Widget()->isMaximized());
    EXPECT_EQ(main.hitungButton.Widget()->geometry(), QRect(320, 314, 75, 25));
    EXPECT_EQ(main.inMonth.Widget()->mapTo(main.Widget(), QPoint(0, 0)), QPoint(8 + 93, 56 + 24));
}

// Without a window manager that honors size steps (here: no window manager at all), the
// window's size is fixed again once it is no longer maximized, so its border cannot be dragged.
TEST(Lifecycle, StartedMaximizedThenRestoredTheSizeIsFixedAgain) {
    TForm1 main;
    toolkit::ShowMainWindow(main, toolkit::ShowCommand::Maximized);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.Widget()));
    main.Widget()->showNormal();
    EXPECT_FALSE(main.Widget()->isMaximized());
    const QSize size(main.Width(), main.Height());
    EXPECT_EQ(main.Widget()->minimumSize(), size);
    EXPECT_EQ(main.Widget()->maximumSize(), size);
    EXPECT_EQ(main.Widget()->size(), size);
}

// (The offscreen platform activates every window it shows, so activation is not checked here.)
TEST(Lifecycle, StartedMinimizedTheWindowGoesStraightToTheTaskbar) {
    TForm1 main;
    toolkit::ShowMainWindow(main, toolkit::ShowCommand::MinimizedNoActivate);
    EXPECT_TRUE(main.Widget()->isVisible());
    EXPECT_TRUE(main.Widget()->isMinimized());
    main.Widget()->showNormal();  // the user restores it
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.Widget()));
    EXPECT_EQ(main.ActiveControl(), &main.inMonth);
}

TEST(Lifecycle, StartedNormallyTheWindowIsShownActiveWithTheFocusInTheIncome) {
    TForm1 main;
    toolkit::ShowMainWindow(main, toolkit::StartupShowCommand());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.Widget()));
    EXPECT_FALSE(main.Widget()->isMaximized());
    EXPECT_EQ(main.ActiveControl(), &main.inMonth);
}

}  // namespace
}  // namespace kalvora::testing
