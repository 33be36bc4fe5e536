// Random key presses (in every Shift/Ctrl/Alt state, auto-repeat included) and clicks all over
// the main window: the program never crashes or hangs, every box that opens can be answered,
// and our focus model and Qt's keyboard focus never disagree.
#include <QAbstractButton>
#include <random>

#include "tests/ui/MainWindowFixture.h"

namespace kalvora::testing {
namespace {

TEST_F(MainWindowTest, RandomKeysAndClicksNeverBreakTheWindow) {
    // Every box that opens during the walk is closed with Return, so the walk never blocks.
    boxes.AnswerEveryBox(ModalBoxDriver::PressKey(Qt::Key_Return));
    // Navigation, editing, digit and punctuation keys, so edits, warnings and conversion errors
    // all occur.
    const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return,    Qt::Key_Enter,
                            Qt::Key_Escape, Qt::Key_Left,    Qt::Key_Right,     Qt::Key_Up,
                            Qt::Key_Down,   Qt::Key_Space,   Qt::Key_Backspace, Qt::Key_0,
                            Qt::Key_1,      Qt::Key_5,       Qt::Key_9,         Qt::Key_Minus,
                            Qt::Key_Period, Qt::Key_Comma,   Qt::Key_X,         Qt::Key_Dollar};
    const Qt::KeyboardModifiers states[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                            Qt::AltModifier,
                                            Qt::ShiftModifier | Qt::ControlModifier};
    // Only visible controls are click targets. A hidden one could not receive a real click.
    std::vector<toolkit::TControl*> targets;
    for (const auto& control : form().Controls()) {
        if (control->Visible()) {
            targets.push_back(control.get());
        }
    }
    // A fixed seed replays the same walk each run, and SCOPED_TRACE reports the step that failed.
    std::mt19937 random(20261215);
    for (int step = 0; step < 1500; ++step) {
        SCOPED_TRACE(step);
        if (about().Widget()->isVisible()) {
            about().Hide();  // keep the events on the main window
        }
        // A closed box can leave the main window inactive. It is reactivated so key events reach a
        // real focus widget.
        if (!form().Widget()->isActiveWindow()) {
            form().Widget()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget()));
        }
        // Eight steps in ten are key presses and two are clicks.
        const unsigned choice = random() % 10;
        if (choice < 8) {
            const Qt::Key key = keys[random() % std::size(keys)];
            const Qt::KeyboardModifiers state = states[random() % std::size(states)];
            QWidget* target = FocusWidget();
            ASSERT_NE(target, nullptr);
            const bool autoRepeat = random() % 8 == 0;
            QKeyEvent press(QEvent::KeyPress, key, state, QString(), autoRepeat);
            QApplication::sendEvent(target, &press);
            // The release goes to whatever holds the focus after the press, since the press may
            // have moved it, for example with Tab. It is skipped if nothing has the focus.
            if (QWidget* now = QApplication::focusWidget()) {
                QKeyEvent release(QEvent::KeyRelease, key, state, QString(), autoRepeat);
                QApplication::sendEvent(now, &release);
            }
        } else {
            toolkit::TControl* target = targets[random() % targets.size()];
            QTest::mouseClick(target->Widget(), Qt::LeftButton, Qt::NoModifier,
                              target->Widget()->rect().center());
        }
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a box was left open";
        // The two focus models are compared only while the window is active and has a focused
        // control.
        if (form().Widget()->isActiveWindow() && form().ActiveControl() != nullptr) {
            ASSERT_EQ(form().ActiveControl()->Widget(), FocusWidget());
        }
    }
    EXPECT_GE(boxes.Seen().size(), 10u) << "the walk should have met warnings and errors";
    // A box opened during a press must not leave any button stuck in its down state.
    for (QAbstractButton* button : form().Widget()->findChildren<QAbstractButton*>()) {
        EXPECT_FALSE(button->isDown()) << "a button was left half pressed";
    }
}

}  // namespace
}  // namespace kalvora::testing
