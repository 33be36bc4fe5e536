/*
 * Tests ShowWarningBox through a ModalBoxDriver. Each test queues one or more Answer callbacks
 * that run while a box is open, inspect it and then close it by key, click or title bar; the test
 * then checks the returned WarningAnswer and the driver's Seen records, one per box in the order
 * the boxes opened. Between them the tests cover the box's caption, text, icon and single Retry
 * button, how each way of closing maps to an answer, that Escape is ignored, that each box is
 * deleted before the next one opens, how long messages wrap, that the box is centered, and that
 * the window behind it is blocked.
 */
#include "ui/toolkit/boxes/WarningBox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <string>

#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora::toolkit::testing {
namespace {

using kalvora::testing::ModalBoxDriver;

using WarningBox = ToolkitTest;

// Seen reports the button caption as "Retry" while the widget's own text is "&Retry", so the
// mnemonic marker is checked through the widget directly.
TEST_F(WarningBox, CaptionTextIconAndOneFocusedDefaultRetryButton) {
    ModalBoxDriver driver;
    QString retryCaption;
    bool retryIsDefault = false;
    driver.Answer([&](QWidget& box) {
        // If the box has no push button, the caption stays empty and the default flag false, so
        // the expectations below fail instead of dereferencing null.
        if (auto* retry = box.findChild<QPushButton*>()) {
            retryCaption = retry->text();
            retryIsDefault = retry->isDefault();
        }
        // The callback must close the box itself; ShowWarningBox, being modal, returns only after
        // that.
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });

    ShowWarningBox("Harga Emas WAJIB DIISI");

    ASSERT_EQ(driver.Seen().size(), 1u);
    const auto& seen = driver.Seen().front();
    EXPECT_EQ(seen.ObjectName, "WarningBox");
    EXPECT_EQ(seen.Title, "Warning");
    EXPECT_EQ(seen.Text, "Harga Emas WAJIB DIISI");
    EXPECT_TRUE(seen.HasIcon);
    EXPECT_EQ(seen.Buttons, QStringList{"Retry"});
    EXPECT_EQ(seen.FocusedButton, "Retry");
    EXPECT_EQ(retryCaption, "&Retry");
    EXPECT_TRUE(retryIsDefault);
}

// Only the title bar's close button gives Cancel; every key or click that presses the button gives
// Retry.
TEST_F(WarningBox, AnswersRetryOrCancelAsTheUserCloses) {
    struct Row {
        const char* Name;
        ModalBoxDriver::Action Action;
        WarningAnswer Expected;
    };
    const Row rows[] = {
        {"Enter", ModalBoxDriver::PressKey(Qt::Key_Return), WarningAnswer::Retry},
        {"keypad Enter", ModalBoxDriver::PressKey(Qt::Key_Enter), WarningAnswer::Retry},
        {"Space", ModalBoxDriver::PressKey(Qt::Key_Space), WarningAnswer::Retry},
        {"click on Retry", ModalBoxDriver::ClickButton("Retry"), WarningAnswer::Retry},
        {"title bar's close button", ModalBoxDriver::CloseByTitleBar(), WarningAnswer::Cancel},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A fresh driver for each row keeps Seen down to that row's one box.
        ModalBoxDriver driver;
        driver.Answer(row.Action);

        EXPECT_EQ(ShowWarningBox("message"), row.Expected);

        EXPECT_EQ(driver.Seen().size(), 1u);
        // No modal widget may remain once the call returns, so the box was really closed and not
        // merely hidden.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(WarningBox, EscapeDoesNothing) {
    ModalBoxDriver driver;
    bool stayedOpen = false;
    // Escape is pressed first and Enter after it, so the Retry result comes from Enter, and
    // stayedOpen records that the box was still up in between.
    driver.Answer(ModalBoxDriver::EscapeThenEnter(&stayedOpen));

    EXPECT_EQ(ShowWarningBox("message"), WarningAnswer::Retry);

    EXPECT_TRUE(stayedOpen);
}

TEST_F(WarningBox, EachMessageGetsANewBoxThatIsGoneAfterwards) {
    ModalBoxDriver driver;
    // A QPointer turns null once its widget is destroyed, so it shows whether each box was deleted
    // and not kept for reuse.
    QPointer<QWidget> first;
    QPointer<QWidget> second;
    driver.Answer([&](QWidget& box) {
        first = &box;
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });
    // Answer callbacks are used in order: the first one handles the box for "one", this one the
    // box for "two".
    driver.Answer([&](QWidget& box) {
        second = &box;
        EXPECT_TRUE(first.isNull()) << "the first box is gone before the second opens";
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });

    ShowWarningBox("one");
    ShowWarningBox("two");

    ASSERT_EQ(driver.Seen().size(), 2u);
    EXPECT_EQ(driver.Seen()[1].Text, "two");
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

// Eighty words "kata0 " to "kata79 " make a message far wider than half of any ordinary screen, so
// it has to wrap.
TEST_F(WarningBox, LongMessageWrapsWithinHalfThePrimaryScreenAndFits) {
    QString message;
    for (int word = 0; word < 80; ++word) {
        message += QStringLiteral("kata%1 ").arg(word);
    }
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    ModalBoxDriver driver;
    driver.Answer([&](QWidget& box) {
        auto* label = box.findChild<QLabel*>(QStringLiteral("Message"));
        ASSERT_NE(label, nullptr);
        const int lineHeight = QFontMetrics(label->font()).height();
        EXPECT_LE(label->width(), halfScreen);
        // For a 1920-pixel screen, halfScreen is 960, and the label must be wider than 960 * 3 / 4
        // = 720 but no wider than 960.
        EXPECT_GT(label->width(), halfScreen * 3 / 4) << "wrapped much narrower than needed";
        EXPECT_GE(label->height(), 3 * lineHeight) << "the message is on several lines";
        // heightForWidth is the height the wrapped text needs at the label's current width; if
        // that is more than the label's height, lines are cut.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "text cut off";
        EXPECT_TRUE(box.rect().contains(label->geometry()));
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });

    ShowWarningBox(message.toStdString());

    EXPECT_EQ(driver.Seen().size(), 1u);
}

// Five thousand 'W' characters with no space offer no word break, yet the frame must stay inside
// the screen's available area with the Retry button still inside the box.
TEST_F(WarningBox, AMessageWithoutSpacesStillWrapsAndFitsTheScreen) {
    const std::string message(5000, 'W');
    ModalBoxDriver driver;
    driver.Answer([&](QWidget& box) {
        EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry()))
            << "box " << box.frameGeometry().width() << "x" << box.frameGeometry().height();
        auto* label = box.findChild<QLabel*>(QStringLiteral("Message"));
        auto* retry = box.findChild<QPushButton*>(QStringLiteral("Retry"));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(retry, nullptr);
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "text cut off";
        EXPECT_TRUE(box.rect().contains(retry->geometry()));
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });

    ShowWarningBox(message);

    EXPECT_EQ(driver.Seen().size(), 1u);
}

TEST_F(WarningBox, CenteredOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ModalBoxDriver driver;
    QRect frame;
    driver.Answer([&](QWidget& box) {
        frame = box.frameGeometry();
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });

    ShowWarningBox("message");

    ASSERT_FALSE(frame.isEmpty());
    // One pixel of slack allows for integer rounding when two centers of different sizes are
    // matched.
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
}

const ControlRow kBehindRows[] = {
    {"Behind", Make<TButton>, "", 10, 10, 75, 25, "Behind", 0},
};

// Uses a single button named Behind, tab stop 0, as the only control on the form behind the box.
TEST_F(WarningBox, OtherWindowsTakeNoInputWhileItIsShownAndGetTheFocusBack) {
    TForm form(kTestFormProperties, kBehindRows);
    auto& behind = form.Find<TButton>("Behind");
    int clicks = 0;
    behind.OnClick = [&] { ++clicks; };
    ASSERT_TRUE(ShowAndActivate(form));

    // Clicks through the platform, where a modal box blocks the windows behind it.
    QWindow* window = form.Widget()->windowHandle();
    const QPoint onTheButton = behind.Widget()->geometry().center();
    ModalBoxDriver driver;
    driver.Answer([&](QWidget& box) {
        // The click is sent through the QWindow, the platform path where Qt blocks input to
        // windows behind a modal box.
        QTest::mouseClick(window, Qt::LeftButton, {}, onTheButton);
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });
    ShowWarningBox("message");

    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_TRUE(driver.Seen().front().OthersBlocked);
    EXPECT_EQ(clicks, 0) << "the window behind the box took a click";
    // Once the box is gone, the form must be active again and the focus back on Behind.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    EXPECT_EQ(FocusedName(), "Behind");

    // Without the box, the same click counts, which shows the earlier zero came from the block.
    QTest::mouseClick(window, Qt::LeftButton, {}, onTheButton);
    EXPECT_EQ(clicks, 1) << "the window behind takes clicks again";
}

}  // namespace
}  // namespace kalvora::toolkit::testing
