// The main window and its boxes under a real window manager: frames, activation, maximizing.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/x11/X11Desktop.h"
#include "ui/toolkit/application/Application.h"

namespace kalvora::testing {
namespace {

using x11::FrameOf;

// Bound for what the window manager does in its own time; generous, since a loaded machine
// (tests run in parallel) can keep openbox waiting for seconds.
constexpr int kWindowManagerMs = 30000;

std::string Describe(const std::optional<QRect>& rect) {
    if (!rect) {
        return "(no frame)";
    }
    return std::to_string(rect->x()) + "," + std::to_string(rect->y()) + " " +
           std::to_string(rect->width()) + "x" + std::to_string(rect->height());
}

// The frame centered on the area: left = area left + (area width - frame width) div 2, top
// likewise, a negative offset becoming 0; within a pixel.
bool CenteredOn(const QRect& area, const std::optional<QRect>& frame) {
    if (!frame) {
        return false;
    }
    const int left = area.x() + std::max(0, (area.width() - frame->width()) / 2);
    const int top = area.y() + std::max(0, (area.height() - frame->height()) / 2);
    return std::abs(frame->x() - left) <= 1 && std::abs(frame->y() - top) <= 1;
}

// Where each control of the window sits in it.
std::map<std::string, QRect> ControlPlaces(TForm1& form) {
    std::map<std::string, QRect> places;
    for (const auto& control : form.Controls()) {
        const QWidget* widget = control->Widget();
        places[std::string(control->Name())] =
            QRect(widget->mapTo(form.Widget(), QPoint(0, 0)), widget->size());
    }
    return places;
}

bool Maximized(const QWidget& window) {
    return window.isMaximized() && FrameOf(window) == window.screen()->availableGeometry();
}

// A window that the window manager lets the user resize: the proof that a drag made the same
// way as on our window is a resize drag, and the end of the window manager's work on the drags
// before it.
class ResizableWindow {
  public:
    ResizableWindow() {
        window_.setWindowTitle(QStringLiteral("Resizable"));
        window_.setGeometry(40, 60, 200, 150);  // clear of the centered main window
        window_.show();
        framed_ =
            QTest::qWaitFor([this] { return FrameOf(window_).has_value(); }, kWindowManagerMs);
    }
    QWidget& Widget() { return window_; }
    bool Framed() const { return framed_; }

  private:
    QWidget window_;
    bool framed_ = false;
};

// A way of trying to resize a window by dragging: from its frame, or from its client area
// through the window manager's resize request.
struct ResizeGesture {
    const char* Name;
    std::function<bool(const QWidget& window)> Perform;
};

const ResizeGesture kResizeGestures[] = {
    {"drag of the right edge",
     [](const QWidget& window) {
         const QRect frame = *FrameOf(window);
         return x11::Drag(QPoint(frame.right(), frame.center().y()), QPoint(100, 0));
     }},
    {"drag of the bottom edge",
     [](const QWidget& window) {
         const QRect frame = *FrameOf(window);
         return x11::Drag(QPoint(frame.center().x(), frame.bottom()), QPoint(0, 100));
     }},
    {"drag of the bottom-right corner",
     [](const QWidget& window) {
         const QRect frame = *FrameOf(window);
         return x11::Drag(frame.bottomRight(), QPoint(100, 100));
     }},
    {"resize drag asked of the window manager",
     [](const QWidget& window) {
         // As a program drawing its own border would ask, with the button held. The press is
         // on the bare desktop, which the window manager holds, so that it can take the drag
         // over; the pointer moves once it has.
         const QRect desktop = window.screen()->geometry();
         const QPoint bare(desktop.right() - 4, desktop.top() + 4);
         bool ok =
             x11::Xdotool({"mousemove", QString::number(bare.x()), QString::number(bare.y())}) &&
             x11::Xdotool({"mousedown", "1"}) && QTest::qWaitFor(x11::ButtonHeld, 30000);
         x11::RequestResizeDrag(window, bare);
         ok = ok && x11::SyncWithWindowManager();
         for (int i = 0; i < 5; ++i) {
             ok = ok && x11::Xdotool({"mousemove_relative", "--", "-20", "20"});
         }
         return x11::Xdotool({"mouseup", "1"}) && ok;
     }},
};

// Each gesture leaves `window` at its size, while it resizes a resizable window.
void ExpectNoGestureResizes(const QWidget& window) {
    ResizableWindow resizable;
    ASSERT_TRUE(resizable.Framed());
    for (const ResizeGesture& gesture : kResizeGestures) {
        SCOPED_TRACE(gesture.Name);
        const QSize before = x11::ClientSizeOf(window);
        ASSERT_TRUE(gesture.Perform(window));
        const QSize resizableBefore = x11::ClientSizeOf(resizable.Widget());
        ASSERT_TRUE(gesture.Perform(resizable.Widget()));
        // The window manager handles the gestures in order: the second one done, so is the first.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return x11::ClientSizeOf(resizable.Widget()) != resizableBefore; },
            kWindowManagerMs))
            << "the gesture resized no window: " << Describe(FrameOf(resizable.Widget()))
            << " beside " << Describe(FrameOf(window));
        EXPECT_EQ(x11::ClientSizeOf(window), before);
    }
}

class X11WindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        mapped_ = std::make_unique<x11::MapRecorder>();
        MainWindowTest::SetUp();
    }

    // The window is centered on the area, frame and title bar included, and was so from the
    // moment the window manager mapped it: it never jumped into place. (A window manager that
    // tells the frame only once the window is mapped, KWin, sees it centered right after.)
    void ExpectCenteredFromTheStart(const QWidget& window, const QRect& area) {
        (void)QTest::qWaitFor([&] { return CenteredOn(area, FrameOf(window)); }, kWindowManagerMs);
        const std::optional<QRect> frame = FrameOf(window);
        ASSERT_TRUE(frame.has_value()) << "never framed";
        EXPECT_TRUE(CenteredOn(area, frame)) << Describe(frame) << " on " << Describe(area);
        if (x11::AnnouncesFrames()) {
            EXPECT_EQ(Describe(mapped_->FirstFrame(window)), Describe(frame))
                << "first shown elsewhere";
        }
    }

    void ExpectAMinimizedBoxComesBack(const std::function<bool()>& gesture);

    // Opens the warning box (inputs missing) and then the error report (an expense that is not
    // a number) from Hitung; `check` looks at each before Enter closes it.
    void OpenBothBoxes(const std::function<void(QWidget& box)>& check) {
        const auto checkThenEnter = [&](QWidget& box) {
            check(box);
            ModalBoxDriver::PressKey(Qt::Key_Return)(box);
        };
        Focus("hitungButton");
        boxes.Answer(checkThenEnter);
        Press(Qt::Key_Return);
        SetText(Field::pam, "x");
        ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget(), kWindowManagerMs));
        Focus("hitungButton");
        boxes.Answer(checkThenEnter);
        Press(Qt::Key_Return);
        ASSERT_EQ(boxes.Seen().size(), 2u);
        EXPECT_EQ(boxes.Seen()[0].ObjectName, "WarningBox");
        EXPECT_EQ(boxes.Seen()[1].ObjectName, "ErrorReport");
    }

    std::unique_ptr<x11::MapRecorder> mapped_;
};

TEST_F(X11WindowTest, TheWindowIsCenteredOnTheDesktopFrameIncludedFromTheStart) {
    ExpectCenteredFromTheStart(*form().Widget(),
                               QGuiApplication::primaryScreen()->virtualGeometry());
}

TEST_F(X11WindowTest, TheBoxesAreCenteredOnTheActiveScreenFrameIncludedFromTheStart) {
    const QRect screen = form().Widget()->screen()->geometry();
    const auto expectCentered = [&](QWidget& box) {
        SCOPED_TRACE(box.objectName().toStdString());
        ExpectCenteredFromTheStart(box, screen);
    };
    ASSERT_NO_FATAL_FAILURE(OpenBothBoxes(expectCentered));

    // The About box, shown without being modal.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget(), kWindowManagerMs));
    Focus("Button2");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(about().Widget(), kWindowManagerMs));
    expectCentered(*about().Widget());
    ModalBoxDriver::PressKey(Qt::Key_Return)(*about().Widget());
    EXPECT_FALSE(about().Widget()->isVisible());
}

TEST_F(X11WindowTest, AfterAWarningTheMainWindowIsActiveWithTheFocusBackInTheGoldPrice) {
    Focus("emas");
    boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    QTest::mouseClick(form().Button1.Widget(), Qt::LeftButton);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].FocusedButton, "Retry");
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

// A point of the main window, on its heading, where clicks run nothing.
QPoint BareSpotOf(TForm1& form) {
    return form.Find<toolkit::TControl>("Panel1").Widget()->mapToGlobal(QPoint(8, 8));
}

bool Offers(const QWidget& window, const char* action) {
    return x11::AtomNames(window, "_NET_WM_ALLOWED_ACTIONS").contains(QLatin1String(action));
}

// Hitung on the empty worksheet warns that the income is missing; once the warning is answered,
// the focus goes to the income.
constexpr const char* kMissingIncome = "inMonth";

// A box the user minimized stays within reach: the gesture on the disabled main window brings it
// back, restored, in front and active, still running. A window manager that minimizes the main
// window with its box (KWin) leaves nothing to click: the user restores the main window, and the
// box comes back with it. Then the focus goes where the worksheet sends it.
void X11WindowTest::ExpectAMinimizedBoxComesBack(const std::function<bool()>& gesture) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget(), kWindowManagerMs));
    Focus("hitungButton");
    QWidget& main = *form().Widget();
    bool minimizable = true;
    boxes.Answer([&](QWidget& box) {
        minimizable = Offers(box, "_NET_WM_ACTION_MINIMIZE");
        if (minimizable) {
            const int boxUnmaps = mapped_->Unmaps(box);
            const int mainUnmaps = mapped_->Unmaps(main);
            EXPECT_TRUE(x11::Minimize(box));
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return mapped_->Unmaps(box) > boxUnmaps; }, kWindowManagerMs))
                << "the box never went";
            // The window manager is through once it has taken the main window along or given
            // it the focus.
            const auto mainWentAlong = [&] { return mapped_->Unmaps(main) > mainUnmaps; };
            (void)QTest::qWaitFor([&] { return mainWentAlong() || x11::IsActive(main); },
                                  kWindowManagerMs);
            EXPECT_TRUE(mainWentAlong() ? x11::Activate(main) : gesture());
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return !x11::Iconic(main) && !x11::Iconic(box) && x11::IsActive(box) &&
                           x11::StackedAbove(box, main);
                },
                kWindowManagerMs))
                << "the box stays out of reach";
            EXPECT_EQ(QApplication::activeModalWidget(), &box);
        }
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    if (!minimizable) {
        GTEST_SKIP() << "the window manager offers no minimize for a box";
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget(), kWindowManagerMs));
    EXPECT_EQ(Focused(), kMissingIncome);
}

TEST_F(X11WindowTest, AMinimizedBoxComesBackWhenTheUserClicksTheDisabledMainWindow) {
    ExpectAMinimizedBoxComesBack([this] { return x11::ClickAt(BareSpotOf(form())); });
}

TEST_F(X11WindowTest, AMinimizedBoxComesBackWhenTheUserActivatesTheDisabledMainWindow) {
    ExpectAMinimizedBoxComesBack([this] { return x11::Activate(*form().Widget()); });
}

TEST_F(X11WindowTest, MinimizingTheMainWindowTakesItsBoxAlongAndRestoringBringsBothBack) {
    QWidget& main = *form().Widget();
    Focus("hitungButton");
    boxes.Answer([&](QWidget& box) {
        EXPECT_TRUE(x11::Minimize(main));
        EXPECT_TRUE(QTest::qWaitFor([&] { return x11::Iconic(main) && x11::Iconic(box); },
                                    kWindowManagerMs))
            << "main window minimized: " << x11::Iconic(main) << ", box: " << x11::Iconic(box);
        EXPECT_TRUE(x11::Activate(main));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !x11::Iconic(main) && !x11::Iconic(box) && x11::IsActive(box) &&
                       x11::StackedAbove(box, main);
            },
            kWindowManagerMs))
            << "main window minimized: " << x11::Iconic(main) << ", box: " << x11::Iconic(box)
            << ", box active: " << x11::IsActive(box);
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget(), kWindowManagerMs));
    EXPECT_EQ(Focused(), kMissingIncome);
}

// The About button pressed again, as a user does it.
struct AboutGesture {
    const char* Name;
    std::function<bool()> Perform;
};

TEST_F(X11WindowTest, TheAboutBoxIsAWindowOfItsOwnThatTheMainWindowCanCover) {
    QWidget& main = *form().Widget();
    QWidget& box = *about().Widget();
    Focus("Button2");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, kWindowManagerMs));
    EXPECT_EQ(x11::TransientFor(box), 0u) << "kept with another window";
    ASSERT_TRUE(x11::ClickAt(BareSpotOf(form())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return x11::IsActive(main) && x11::StackedAbove(main, box); },
                                kWindowManagerMs))
        << "the About box stays over the main window";
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(x11::Iconic(box));
    about().Close();
}

TEST_F(X11WindowTest, PressingAboutAgainBringsAMinimizedAboutBoxBackToTheFront) {
    QWidget& main = *form().Widget();
    QWidget& box = *about().Widget();
    const AboutGesture gestures[] = {
        {"Enter on the About button",
         [this] {
             Focus("Button2");
             Press(Qt::Key_Return);
             return true;
         }},
        {"click on the About button",
         [this] {
             const QWidget& button = *form().Button2.Widget();
             return x11::ClickAt(button.mapToGlobal(button.rect().center()));
         }},
    };
    Focus("Button2");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box, kWindowManagerMs));
    if (!Offers(box, "_NET_WM_ACTION_MINIMIZE")) {
        GTEST_SKIP() << "the window manager offers no minimize for the About box";
    }
    for (const AboutGesture& gesture : gestures) {
        SCOPED_TRACE(gesture.Name);
        ASSERT_TRUE(x11::Minimize(box));
        ASSERT_TRUE(QTest::qWaitFor([&] { return x11::Iconic(box); }, kWindowManagerMs));
        // The user goes back to the main window, if the window manager has not done so.
        if (!x11::IsActive(main)) {
            ASSERT_TRUE(x11::Activate(main));
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main, kWindowManagerMs));
        ASSERT_TRUE(gesture.Perform());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !x11::Iconic(box) && x11::IsActive(box) && x11::StackedAbove(box, main); },
            kWindowManagerMs))
            << "minimized: " << x11::Iconic(box) << ", active: " << x11::IsActive(box);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == about().OKButton.Widget(); },
            kWindowManagerMs));
    }
    about().Close();
}

// A window manager may offer the boxes full screen (openbox does), but neither maximize nor a
// resize: their frames are fixed.
TEST_F(X11WindowTest, TheBoxesAndTheAboutBoxOfferNeitherMaximizeNorResize) {
    const auto expectFixed = [](const QWidget& box) {
        SCOPED_TRACE(box.objectName().toStdString());
        const QStringList actions = x11::AtomNames(box, "_NET_WM_ALLOWED_ACTIONS");
        ASSERT_FALSE(actions.isEmpty()) << "the window manager lists no actions";
        for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                   "_NET_WM_ACTION_RESIZE"}) {
            EXPECT_FALSE(actions.contains(QLatin1String(action)))
                << action << " in " << actions.join(' ').toStdString();
        }
    };
    ASSERT_NO_FATAL_FAILURE(OpenBothBoxes(expectFixed));

    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget(), kWindowManagerMs));
    Focus("Button2");
    Press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(about().Widget(), kWindowManagerMs));
    // The window manager lists the actions once it manages the window.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !x11::AtomNames(*about().Widget(), "_NET_WM_ALLOWED_ACTIONS").isEmpty(); },
        kWindowManagerMs));
    expectFixed(*about().Widget());
    about().Close();
}

TEST_F(X11WindowTest, TheWindowManagerOffersMaximize) {
    const QStringList actions = x11::AtomNames(*form().Widget(), "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MAXIMIZE_HORZ"))
        << actions.join(' ').toStdString();
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MAXIMIZE_VERT"))
        << actions.join(' ').toStdString();
}

// The same as the title bar's maximize button: a request to the window manager, or the
// double click on the title bar that openbox binds to maximize and restore.
struct MaximizeGesture {
    const char* Name;
    std::function<void(QWidget& window, bool maximized)> Perform;
};

const MaximizeGesture kMaximizeGestures[] = {
    {"request to the window manager",
     [](QWidget& window, bool maximized) { x11::RequestMaximized(window, maximized); }},
    {"double click on the title bar",
     [](QWidget& window, bool) {
         const QRect frame = *FrameOf(window);
         const int titleMiddle = (frame.top() + window.mapToGlobal(QPoint(0, 0)).y()) / 2;
         x11::Xdotool({"mousemove", QString::number(frame.center().x()),
                       QString::number(titleMiddle), "click", "--repeat", "2", "--delay", "100",
                       "1"});
     }},
};

TEST_F(X11WindowTest, MaximizeFillsTheScreenWithTheControlsInPlaceAndRestoreBringsBackTheSize) {
    QWidget& window = *form().Widget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return FrameOf(window).has_value(); }, kWindowManagerMs));
    const QSize normalSize = x11::ClientSizeOf(window);
    const std::map<std::string, QRect> places = ControlPlaces(form());
    for (const MaximizeGesture& gesture : kMaximizeGestures) {
        SCOPED_TRACE(gesture.Name);
        // A double click can come apart on a loaded machine; the user would click again.
        const auto until = [&](bool maximized, const std::function<bool()>& reached) {
            for (int attempt = 0; attempt < 3 && !reached(); ++attempt) {
                gesture.Perform(window, maximized);
                if (QTest::qWaitFor(reached, kWindowManagerMs / 3)) {
                    return true;
                }
            }
            return reached();
        };
        EXPECT_TRUE(until(true, [&] { return Maximized(window); }))
            << Describe(FrameOf(window)) << " on "
            << Describe(window.screen()->availableGeometry());
        EXPECT_EQ(ControlPlaces(form()), places);
        EXPECT_TRUE(until(false, [&] {
            return !window.isMaximized() && x11::ClientSizeOf(window) == normalSize;
        })) << Describe(FrameOf(window));
        EXPECT_EQ(ControlPlaces(form()), places);
    }
}

TEST_F(X11WindowTest, TheFrameCannotBeDraggedToResizeTheWindow) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return FrameOf(*form().Widget()).has_value(); }, kWindowManagerMs));
    ExpectNoGestureResizes(*form().Widget());
}

// Started maximized, then restored by the window manager right away: the window is back at its
// size in the center of the desktop, whichever of the window manager's state and geometry Qt
// heard of first. A restore that meets the program's own second maximize request is undone by
// it; the user would press restore again, and so does this.
void StartMaximizedThenRestore(TForm1& main) {
    QWidget& window = *main.Widget();
    toolkit::ShowMainWindow(main, toolkit::ShowCommand::Maximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Maximized(window); }, kWindowManagerMs))
        << Describe(FrameOf(window));
    const auto restored = [&] {
        return !window.isMaximized() &&
               x11::ClientSizeOf(window) == QSize(main.Width(), main.Height());
    };
    for (int attempt = 0; attempt < 3 && !restored(); ++attempt) {
        x11::RequestMaximized(window, false);
        (void)QTest::qWaitFor(restored, kWindowManagerMs / 3);
    }
    ASSERT_TRUE(restored()) << Describe(FrameOf(window));
    ASSERT_TRUE(x11::SyncWithWindowManager());
    EXPECT_TRUE(CenteredOn(QGuiApplication::primaryScreen()->virtualGeometry(), FrameOf(window)))
        << Describe(FrameOf(window));
}

TEST(X11Lifecycle, AfterAMaximizedStartARestoreBringsTheWindowBackToTheCenter) {
    TForm1 main;
    StartMaximizedThenRestore(main);
}

TEST(X11Lifecycle, AfterAMaximizedStartAndARestoreTheFrameStillCannotBeDragged) {
    TForm1 main;
    ASSERT_NO_FATAL_FAILURE(StartMaximizedThenRestore(main));
    ExpectNoGestureResizes(*main.Widget());
}

}  // namespace
}  // namespace kalvora::testing
