// What the window and box rooms do themselves, on an X display with no window manager: the test
// plays the window manager's part step by step (StandInWindowManager), so that nothing a real one
// would do anyway (openbox and KWin activate a box that comes back, for one) can hide a rule
// that the program left out.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/x11/StandInWindowManager.h"
#include "tests/ui/x11/X11Desktop.h"
#include "ui/toolkit/boxes/ModalBox.h"
#include "ui/toolkit/window/WindowPlacement.h"

namespace kalvora::testing {
namespace {

// Bound for the X server and the program to do what they were asked; generous for a loaded
// machine.
constexpr int kServerMs = 30000;

// Where the client area of a window of `client` size goes when centered on `area` with `frame`
// around it: the frame's left = area left + (area width - frame width) div 2, top likewise.
QPoint CenteredClientTopLeft(const QRect& area, QSize client, const QMargins& frame) {
    const QSize outer = client.grownBy(frame);
    return area.topLeft() +
           QPoint(std::max(0, (area.width() - outer.width()) / 2),
                  std::max(0, (area.height() - outer.height()) / 2)) +
           QPoint(frame.left(), frame.top());
}

std::string Describe(QPoint point) {
    return std::to_string(point.x()) + "," + std::to_string(point.y());
}

// A window manager that tells a frame only once the window is mapped (KWin): the window is placed
// with the frame Qt knows, none, and centered again once the frame is reported; but a window that
// the user moved in between stays where the user put it.
TEST(WindowPlacementWithoutWindowManager,
     TheReportedFrameCentersTheWindowAgainUnlessTheUserMovedItMeanwhile) {
    struct Row {
        const char* Name;
        std::optional<QPoint> UserMove;
    };
    const Row rows[] = {
        {"left where it was placed", std::nullopt},
        {"moved by the user before the frame was reported", QPoint(100, 120)},
    };
    const QMargins frame(4, 24, 4, 4);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    x11::StandInWindowManager windowManager;
    ASSERT_TRUE(windowManager.Connected());
    windowManager.AnnounceFramesReportedOnceMapped();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        QWidget window;
        window.resize(320, 240);
        window.winId();
        toolkit::CenterOnDesktop(window);
        const QPoint placed = window.geometry().topLeft();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kServerMs));
        if (row.UserMove) {
            windowManager.Move(window, *row.UserMove);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return window.geometry().topLeft() == *row.UserMove; }, kServerMs))
                << "at " << Describe(window.geometry().topLeft());
        }
        EXPECT_EQ(Describe(window.geometry().topLeft()), Describe(row.UserMove.value_or(placed)));

        windowManager.ReportFrame(window, frame);
        ASSERT_TRUE(windowManager.SyncWithProgram(window));

        const QPoint expected =
            row.UserMove.value_or(CenteredClientTopLeft(desktop, window.size(), frame));
        EXPECT_EQ(Describe(window.geometry().topLeft()), Describe(expected));
    }
}

// The user reaching for the window that a box blocks, as the X server reports it to the program.
// Where the window gets the focus, Qt's X11 plug-in hands it on to the box as soon as the box is
// mapped, and a click asks for the focus first; only a wheel turn (buttons 4 and 5, which Qt
// takes for no activation) moves no focus, and leaves the box's activation to its own request.
struct ReachGesture {
    const char* Name;
    std::function<bool(x11::StandInWindowManager& windowManager, const QWidget& window)> Perform;
};

const ReachGesture kReachGestures[] = {
    {"a wheel turn over the window",
     [](x11::StandInWindowManager&, const QWidget& window) {
         const QPoint middle = window.mapToGlobal(window.rect().center());
         return x11::Xdotool(
             {"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click", "5"});
     }},
    {"a click on the window",
     [](x11::StandInWindowManager&, const QWidget& window) {
         return x11::ClickAt(window.mapToGlobal(window.rect().center()));
     }},
    // What a task bar's activation does, and openbox as it hands the focus on from the minimized
    // box.
    {"the window given the focus",
     [](x11::StandInWindowManager& windowManager, const QWidget& window) {
         return windowManager.GiveFocus(window);
     }},
};

// A box the user minimized on its own comes back, in its normal state and active, when the user
// reaches for the window it blocks. No window manager activates it as it comes back.
TEST(ModalBoxWithoutWindowManager,
     ABoxMinimizedOnItsOwnComesBackActiveWhenTheUserReachesForTheWindowItBlocks) {
    x11::StandInWindowManager windowManager;
    ASSERT_TRUE(windowManager.Connected());
    QWidget main;
    main.resize(320, 240);
    main.show();
    for (const ReachGesture& gesture : kReachGestures) {
        SCOPED_TRACE(gesture.Name);
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main, kServerMs));
        // Each step waits for the one before; the box is closed whatever happened, so that a
        // failure cannot keep the test waiting for it.
        bool active = false;
        bool minimized = false;
        bool reached = false;
        std::string cameBack;
        ModalBoxDriver driver;
        driver.Answer([&](QWidget& box) {
            box.activateWindow();
            active = QTest::qWaitForWindowActive(&box, kServerMs);
            windowManager.Iconify(box);
            minimized =
                active &&
                QTest::qWaitFor(
                    [&] { return box.isMinimized() && QApplication::activeWindow() == nullptr; },
                    kServerMs);
            reached = minimized && gesture.Perform(windowManager, main);
            if (reached) {
                (void)QTest::qWaitFor(
                    [&] { return box.isVisible() && !box.isMinimized() && box.isActiveWindow(); },
                    kServerMs);
                cameBack = std::string("visible ") + (box.isVisible() ? "yes" : "no") +
                           ", minimized " + (box.isMinimized() ? "yes" : "no") + ", active " +
                           (box.isActiveWindow() ? "yes" : "no");
            }
            static_cast<QDialog&>(box).accept();
        });
        QDialog dialog;

        EXPECT_EQ(toolkit::RunModalBox(dialog), QDialog::Accepted);

        ASSERT_EQ(driver.Seen().size(), 1u);
        ASSERT_TRUE(active) << "the box never became active";
        ASSERT_TRUE(minimized) << "the box was never minimized, or kept the focus";
        ASSERT_TRUE(reached);
        EXPECT_EQ(cameBack, "visible yes, minimized no, active yes");
    }
}

}  // namespace
}  // namespace kalvora::testing
