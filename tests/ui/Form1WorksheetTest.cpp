// The worksheet through the real window: warnings in the warning box, conversion errors in the
// error report, regional settings changing under a running program.
#include <QEvent>
#include <cstdlib>
#include <optional>
#include <string>

#include "regional/UserSeparators.h"
#include "regional/watch/SettingsWatcher.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/ui/MainWindowFixture.h"

namespace kalvora::testing {
namespace {

// Fills the inputs so the calculation succeeds: 5,000,000 × 12 = 60,000,000 yearly income, and
// (5,000,000 − 1,000,000) × 12 = 48,000,000 remaining.
void FillOwedExample(TForm1& form) {
    form.SetFieldText(Field::inMonth, "5000000");
    form.SetFieldText(Field::transport, "1000000");
    form.SetFieldText(Field::emas, "500000");
    form.SetFieldText(Field::nisab, "47000000");
}

TEST_F(MainWindowTest, MissingInputsWarnAndSendTheFocusToTheIncome) {
    // No input is filled, so Enter on the button meets the missing-input warning.
    Focus("hitungButton");
    boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    const SeenBox& warning = boxes.Seen().front();
    EXPECT_EQ(warning.ObjectName, "WarningBox");
    EXPECT_EQ(warning.Text, "Penghasilan, Pengeluaran dan Harga Emas WAJIB DIISI");
    EXPECT_EQ(Focused(), "inMonth");
}

TEST_F(MainWindowTest, TheWarningBoxClosesBySpaceClickOrTitleBar) {
    // The warning box is closed three different ways. Each one must still send the focus to
    // "inMonth", so three boxes are seen in total.
    const ModalBoxDriver::Action answers[] = {ModalBoxDriver::PressKey(Qt::Key_Space),
                                              ModalBoxDriver::ClickButton("Retry"),
                                              ModalBoxDriver::CloseByTitleBar()};
    for (const auto& answer : answers) {
        Focus("hitungButton");
        boxes.Answer(answer);
        Press(Qt::Key_Return);
        EXPECT_EQ(Focused(), "inMonth");
    }
    EXPECT_EQ(boxes.Seen().size(), 3u);
}

TEST_F(MainWindowTest, ABadExpenseIsReportedAndNothingChanges) {
    FillOwedExample(form());
    // "pam" fails integer conversion, so the error report appears and no result field is written.
    SetText(Field::pam, "x");
    Focus("hitungButton");
    boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].ObjectName, "ErrorReport");
    EXPECT_EQ(boxes.Seen()[0].Text, "'x' is not a valid integer value.");
    EXPECT_EQ(Text(Field::inYear), "");
    EXPECT_EQ(Text(Field::wajib), "");
    EXPECT_EQ(Focused(), "hitungButton");

    // The program goes on: mend the field and calculate.
    SetText(Field::pam, "0");
    Press(Qt::Key_Return);
    // 2.5% of the 48,000,000 remaining from FillOwedExample is 1,200,000.
    EXPECT_EQ(Text(Field::zakatYear), "1,200,000.00");
}

TEST_F(MainWindowTest, ExpensesAboveIncomeWarnAndSendTheFocusToTransport) {
    SetText(Field::inMonth, "1000000");
    SetText(Field::transport, "2000000");
    SetText(Field::emas, "500000");
    SetText(Field::nisab, "47000000");
    Focus("hitungButton");
    boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].Text, "Pengeluaran Anda lebih besar dari Pendapatan");
    // Expenses above income give a negative result, (1,000,000 − 2,000,000) × 12 = −12,000,000.
    // The focus goes to "transport" with its whole text selected.
    EXPECT_EQ(Text(Field::sisa), "-12,000,000.00");
    EXPECT_EQ(Focused(), "transport");
    EXPECT_TRUE(WholeTextSelected(form().transport));
}

class LocaleChangeTest : public MainWindowTest {
  protected:
    // What Windows does when the user changes the regional settings: the settings change and Qt
    // raises LocaleChange. (Linux desktops announce their Formats setting in their own ways,
    // which tests/ui/desktop drives through a real session.)
    void ChangeRegionalSettings(const char* locale) {
        environment_.Set("LC_ALL", locale);
        QEvent change(QEvent::LocaleChange);
        // The change event is sent to the application object itself, where application-wide
        // handlers receive it.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

  private:
    EnvironmentGuard environment_;
};

TEST_F(LocaleChangeTest, ANewGroupingTakesEffectForTheNextCalculationOnly) {
    regional::LoadUserSeparators();
    // Separators are loaded and the watcher lives for the whole test, so the later settings
    // changes are seen.
    const regional::SettingsWatcher watcher;
    ChangeRegionalSettings("en_US.UTF-8");
    FillOwedExample(form());
    // The click handler is called directly, with no mouse events involved.
    form().hitungButtonClick();
    ASSERT_EQ(Text(Field::inYear), "60,000,000.00");

    ChangeRegionalSettings("id_ID.UTF-8");
    EXPECT_EQ(Text(Field::inYear), "60,000,000.00") << "texts already shown stay";
    // Changing the income forces new texts: 5,000,001 × 12 = 60,000,012, and 2.5% of 48,000,012 =
    // 1,200,000.30, both now written with "." grouping and "," decimals.
    SetText(Field::inMonth, "5000001");
    form().hitungButtonClick();
    EXPECT_EQ(Text(Field::inYear), "60.000.012,00");
    EXPECT_EQ(Text(Field::zakatYear), "1.200.000,30");
}

}  // namespace
}  // namespace kalvora::testing
