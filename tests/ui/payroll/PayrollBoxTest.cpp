/*
 * Drives ShowPayrollBox through ModalBoxDriver, whose queued actions answer each modal box as it
 * opens and record what it showed: title, icon, text, buttons and focus. ShowPayrollBox returns
 * the index in the buttons array of the button that ended the box. The tests check which index
 * keys, clicks and the title bar's close button produce, and that a KeepsBoxOpen button runs
 * OnPress without closing the box. They also check what Ctrl+C puts on the clipboard. The fixture
 * sets the application title the box shows and, after each test, checks that no top-level window
 * is left.
 */
#include "ui/payroll/PayrollBox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <array>
#include <string>

#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/support/NoWindowLeft.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"

namespace kalvora::payroll {
namespace {

using testing::ModalBoxDriver;

class PayrollBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { toolkit::SetApplicationTitle("Kalvora"); }
    void TearDown() override { kalvora::testing::ExpectNoTopLevelWindowLeft(); }
};

// Three lines joined by newlines, so the checks show that the message keeps its line breaks and
// comes back unchanged.
constexpr std::string_view kSummary =
    "3 baris dari gaji.csv telah dihitung.\nWajib zakat: 1\nHasil disimpan di /tmp/hasil.csv.";

TEST_F(PayrollBoxTest, TitleIconMessageAndTheLastButtonFocusedAsDefault) {
    ModalBoxDriver driver;
    bool okIsDefault = false;
    QString selectable;
    // The answer runs while the box is open, so the default flag and the label's selectability
    // must be read here, before Return closes it.
    driver.Answer([&](QWidget& box) {
        // Buttons are found by an object name equal to their caption without the '&' mnemonic
        // marker, as "Buka Hasil" shows.
        okIsDefault = box.findChild<QPushButton*>(QStringLiteral("OK"))->isDefault();
        const auto* message = box.findChild<QLabel*>(QStringLiteral("Message"));
        // accessibleName is recorded only when the text is mouse-selectable; otherwise selectable
        // stays empty and the last check fails.
        selectable = message->textInteractionFlags().testFlag(Qt::TextSelectableByMouse)
                         ? message->accessibleName()
                         : QString();
        // PressKey returns an Action, and calling it at once with box presses Return inside this
        // same answer.
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });
    // OK is last, so it gets both the focus and the default, and Return picks index 1.
    const std::array buttons{BoxButton{.Caption = "&Buka Hasil"}, BoxButton{.Caption = "OK"}};

    EXPECT_EQ(ShowPayrollBox(BoxIcon::Information, kSummary, buttons), 1);

    // Exactly one box is seen, so the answer did not lead to a further box.
    ASSERT_EQ(driver.Seen().size(), 1u);
    const auto& seen = driver.Seen().front();
    EXPECT_EQ(seen.Title, "Kalvora");
    EXPECT_TRUE(seen.HasIcon);
    EXPECT_TRUE(seen.OthersBlocked);
    EXPECT_EQ(seen.Text.toStdString(), kSummary);
    // The recorded captions drop the '&' that marks each Alt letter.
    EXPECT_EQ(seen.Buttons, (QStringList{"Buka Hasil", "OK"}));
    EXPECT_EQ(seen.FocusedButton, "OK");
    EXPECT_TRUE(okIsDefault);
    // The accessible name carries the whole message, the same as the visible text.
    EXPECT_EQ(selectable.toStdString(), kSummary);
}

TEST_F(PayrollBoxTest, KeysAndTheCloseButtonPressTheButtonsAUserMeans) {
    struct Row {
        const char* Name;
        ModalBoxDriver::Action Action;
        int Expected;
    };
    // press sends the key to whichever widget holds the focus, or to the box when none does, so
    // keys land where a user's would.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) -> ModalBoxDriver::Action {
        return [key, modifiers](QWidget& box) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, key,
                            modifiers);
        };
    };
    // Enter, Esc and the close button all end on the last button, OK at index 2; every path that
    // reaches Simpan yields 0.
    const Row rows[] = {
        {"Enter on the focused OK", ModalBoxDriver::PressKey(Qt::Key_Return), 2},
        {"Esc", ModalBoxDriver::PressKey(Qt::Key_Escape), 2},
        {"the title bar's close button", ModalBoxDriver::CloseByTitleBar(), 2},
        {"a click on Simpan", ModalBoxDriver::ClickButton(QStringLiteral("Simpan")), 0},
        {"Alt+S", press(Qt::Key_S, Qt::AltModifier), 0},
        {"Tab back to Simpan, then Enter",
         [press](QWidget& box) {
             // Focus starts on OK at index 2, so two Shift+Tab steps move it past Lihat onto
             // Simpan.
             press(Qt::Key_Backtab, Qt::ShiftModifier)(box);
             press(Qt::Key_Backtab, Qt::ShiftModifier)(box);
             press(Qt::Key_Return, Qt::NoModifier)(box);
         },
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Each row gets a fresh driver, so a leftover action from one row cannot answer the next
        // row's box.
        ModalBoxDriver driver;
        driver.Answer(row.Action);
        const std::array buttons{BoxButton{.Caption = "&Simpan"}, BoxButton{.Caption = "&Lihat"},
                                 BoxButton{.Caption = "OK"}};
        EXPECT_EQ(ShowPayrollBox(BoxIcon::Warning, "Pesan", buttons), row.Expected);
        // Pending at zero shows that the box opened and used the row's only action.
        EXPECT_EQ(driver.Pending(), 0);
    }
}

TEST_F(PayrollBoxTest, AButtonThatKeepsTheBoxOpenActsAndLeavesTheFocusInTheBox) {
    ModalBoxDriver driver;
    int opened = 0;
    bool stillOpen = false;
    driver.Answer([&](QWidget& box) {
        // Qt presses a button by its Alt letter as a click shown on the screen, a moment later.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        // qWaitFor spins the event loop until the delayed Alt+B click has run OnPress; it fails
        // after its timeout if that never happens.
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened == 1; }));
        // A mouse click acts at once, so opened reaches 2 here, and the box must still be up
        // afterwards.
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("Buka Hasil")),
                          Qt::LeftButton);
        stillOpen = box.isVisible() && QApplication::activeModalWidget() == &box;
        // Esc then closes the box, which with two buttons ends on OK, index 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // KeepsBoxOpen makes Buka Hasil run OnPress and leave the box open instead of returning its
    // index.
    const std::array buttons{
        BoxButton{.Caption = "&Buka Hasil", .OnPress = [&] { ++opened; }, .KeepsBoxOpen = true},
        BoxButton{.Caption = "OK"}};

    EXPECT_EQ(ShowPayrollBox(BoxIcon::Information, kSummary, buttons), 1);
    // Two presses: one by Alt+B and one by the click.
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(stillOpen);
}

TEST_F(PayrollBoxTest, CtrlCCopiesTheWholeBoxOrWhatIsSelectedInTheMessage) {
    // A 400-character folder name makes the path far wider than the box, so the label has to
    // shorten it on screen.
    const std::string longPath = "/home/budi/" + std::string(400, 'x') + "/hasil.csv";
    const std::string message = "Wajib zakat: 1\nHasil disimpan di " + longPath + ".";
    ModalBoxDriver driver;
    QString whole;
    QString selected;
    QString shown;
    driver.Answer([&](QWidget& box) {
        // With the focus on a button, Ctrl+C copies the whole box as text, not only the message.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        whole = QGuiApplication::clipboard()->text();
        auto* label = box.findChild<QLabel*>(QStringLiteral("Message"));
        shown = label->text();
        // Once the label has the focus and its first five characters are selected, Ctrl+C copies
        // only the selection.
        label->setFocus();
        label->setSelection(0, 5);
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        selected = QGuiApplication::clipboard()->text();
        // An empty selection falls back to copying the whole box again.
        label->setSelection(0, 0);
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), whole) << "nothing selected";
        // Esc sent to the label still closes the box, so the label does not swallow it.
        QTest::keyClick(label, Qt::Key_Escape);
    });
    const std::array buttons{BoxButton{.Caption = "&Buka Hasil"}, BoxButton{.Caption = "OK"}};
    ShowPayrollBox(BoxIcon::Information, message, buttons);

    // The whole-box text frames the title, the message and the button row between dashed rules;
    // the captions lose their '&' and are joined by three spaces.
    const QString rule = QStringLiteral("---------------------------\n");
    EXPECT_EQ(whole, rule + "Kalvora\n" + rule + QString::fromStdString(message) + "\n" + rule +
                         "Buka Hasil   OK\n" + rule);
    EXPECT_EQ(selected, "Wajib");
    // Each line keeps its place; the long one gives way in its middle, on the screen only.
    const QStringList lines = shown.split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Wajib zakat: 1");
    // U+2026 is the ellipsis put where the long line was cut. The bound of 330 is below the
    // 400-character folder name alone, while the clipboard text above keeps the path whole.
    EXPECT_TRUE(lines[1].contains(u'\u2026')) << lines[1].toStdString();
    EXPECT_LT(lines[1].size(), 330);
}

}  // namespace
}  // namespace kalvora::payroll
