// The main window driven with the mouse: the focus move runs on the press, the click on the
// release, and a box opened by the move cancels the click.
#include <QGroupBox>

#include "tests/ui/MainWindowFixture.h"

namespace kalvora::testing {
namespace {

// The middle of the control's own widget, in that widget's coordinates, which is the position the
// QTest mouse functions take.
QPoint Center(const toolkit::TControl& control) {
    return control.Widget()->rect().center();
}

// A full left-button press and release, so the focus move on the press and the click on the
// release both happen.
void Click(const toolkit::TControl& control) {
    QTest::mouseClick(control.Widget(), Qt::LeftButton, Qt::NoModifier, Center(control));
}

TEST_F(MainWindowTest, ClickingAButtonWhileTheGoldPriceIsZeroWarnsInsteadOfClicking) {
    // The same scenario runs for both buttons. The gold price is never set here, so leaving "emas"
    // on the press raises the gold-price warning.
    for (const char* button : {"Button1", "hitungButton"}) {
        SCOPED_TRACE(button);
        SetText(Field::inMonth, "5000000");
        SetText(Field::transport, "1000000");
        Focus("emas");
        // Boxes pile up across loop passes, so the count is taken relative to this pass's start.
        const std::size_t before = boxes.Seen().size();
        // The answer is armed before the click because the box is modal and would otherwise block
        // the click call.
        boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
        Click(form().Find<toolkit::TButton>(button));
        ASSERT_EQ(boxes.Seen().size(), before + 1);
        EXPECT_EQ(boxes.Seen().back().Text, "Harga Emas WAJIB DIISI");
        EXPECT_EQ(Focused(), "emas");
        EXPECT_EQ(Text(Field::inMonth), "5000000") << "no reset";
        EXPECT_EQ(Text(Field::inYear), "") << "no calculation";
        // The box opened during the press swallows the release, so the button must not be left
        // showing as pressed.
        EXPECT_FALSE(form().Find<toolkit::TButton>(button).Widget()->property("down").toBool());
    }
}

// Press and release are sent separately so the state between them can be checked.
TEST_F(MainWindowTest, ClickingHitungCommitsTheGoldPriceOnThePressAndCalculatesOnTheRelease) {
    SetText(Field::inMonth, "5000000");
    SetText(Field::transport, "1000000");
    Focus("emas");
    SetText(Field::emas, "500000");
    QWidget* button = form().hitungButton.Widget();
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, Center(form().hitungButton));
    // The press alone committed the gold price: 47,000,000 is 94 × 500,000, and nothing has been
    // calculated yet.
    EXPECT_EQ(Text(Field::nisab), "47000000");
    EXPECT_EQ(Focused(), "hitungButton");
    EXPECT_EQ(Text(Field::inYear), "");
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, Center(form().hitungButton));
    // The release calculates: 5,000,000 a month × 12 = 60,000,000 a year.
    EXPECT_EQ(Text(Field::inYear), "60,000,000.00");
    EXPECT_EQ(Text(Field::wajib), "YA, Anda Wajib Zakat");
}

TEST_F(MainWindowTest, AConversionErrorFromAClickIsReportedAndTheProgramGoesOn) {
    SetText(Field::inMonth, "5000000");
    SetText(Field::pam, "x");
    // The focus starts on the button, so the press moves no focus and commits nothing. The error
    // comes from the calculation reading "pam".
    Focus("hitungButton");
    boxes.Answer(ModalBoxDriver::ClickButton("OK"));
    Click(form().hitungButton);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].ObjectName, "ErrorReport");
    EXPECT_EQ(boxes.Seen()[0].Text, "'x' is not a valid integer value.");
    EXPECT_EQ(Text(Field::inYear), "") << "nothing written";
    EXPECT_EQ(Focused(), "hitungButton");

    // The program goes on: the next click, with the field mended, calculates.
    SetText(Field::pam, "0");
    SetText(Field::transport, "1000000");
    SetText(Field::emas, "500000");
    SetText(Field::nisab, "47000000");
    Click(form().hitungButton);
    EXPECT_EQ(Text(Field::inYear), "60,000,000.00");
}

TEST_F(MainWindowTest, AButtonReachedThroughAFailedGoldPriceStillTakesEnter) {
    SetText(Field::inMonth, "5000000");
    SetText(Field::transport, "1000000");
    Focus("emas");
    // Grouping dots make this text fail integer conversion when the press tries to commit it.
    SetText(Field::emas, "1.500.000");
    boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    Click(form().hitungButton);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].Text, "'1.500.000' is not a valid integer value.");
    EXPECT_EQ(Text(Field::inYear), "") << "the error cancels the click";
    // The focus already moved on the press, even though the error cancelled the click.
    EXPECT_EQ(Focused(), "hitungButton");
    EXPECT_TRUE(form().hitungButton.Marked());

    // Enter presses it; the gold price was never committed, so the calculation asks for it.
    boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Seen().size(), 2u);
    // The gold price was never committed, so the warning names all three inputs and sends the
    // focus back to "emas".
    EXPECT_EQ(boxes.Seen()[1].Text, "Penghasilan, Pengeluaran dan Harga Emas WAJIB DIISI");
    EXPECT_EQ(Focused(), "emas");
}

TEST_F(MainWindowTest, ClickingLabelsGroupBoxesOrTheHeadingLeavesTheFocusAlone) {
    Focus("emas");  // holding "0": leaving it would warn
    for (const char* name :
         {"Label10", "Label2", "wajib", "GroupBox1", "GroupBox3", "GroupBox4", "Panel1"}) {
        SCOPED_TRACE(name);
        Click(form().Find<toolkit::TControl>(name));
        EXPECT_EQ(Focused(), "emas");
    }
    // A click straight on the form's widget rather than on any child control.
    QTest::mouseClick(form().Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(305, 290));
    EXPECT_EQ(Focused(), "emas");
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(MainWindowTest, ClickingAnEditFocusesItWithoutSelectingItsText) {
    SetText(Field::dapur, "12345");
    Click(form().dapur);
    EXPECT_EQ(Focused(), "dapur");
    EXPECT_FALSE(static_cast<QLineEdit*>(form().dapur.Widget())->hasSelectedText());
    Type("9");
    // Had the click selected "12345", typing would replace it with "9". Placing the caret inserts
    // the digit instead, giving six characters.
    EXPECT_NE(Text(Field::dapur), "9") << "a click places the caret; it does not select";
    EXPECT_EQ(Text(Field::dapur).size(), 6u);
}

TEST_F(MainWindowTest, NisabCanBeClickedAndSelectedButNotEdited) {
    Click(form().nisab);
    EXPECT_EQ(Focused(), "nisab");
    EXPECT_TRUE(form().nisab.ReadOnly());
    // Typing into the read-only field leaves its "0" unchanged, while SetFieldText can still write
    // to it.
    Type("7");
    EXPECT_EQ(Text(Field::nisab), "0");
    form().SetFieldText(Field::nisab, "94");  // the worksheet still writes it
    EXPECT_EQ(Text(Field::nisab), "94");
}

TEST_F(MainWindowTest, ResultFieldsKeepWhatTheUserTypesUntilTheNextCalculation) {
    // The result field is editable, so typed text stays until a calculation overwrites it:
    // (2,000,000 − 1,000,000) × 12 = 12,000,000.
    Click(form().sisa);
    Type("abc");
    EXPECT_EQ(Text(Field::sisa), "abc");
    SetText(Field::inMonth, "2000000");
    SetText(Field::transport, "1000000");
    SetText(Field::emas, "500000");
    SetText(Field::nisab, "47000000");
    Click(form().hitungButton);
    EXPECT_EQ(Text(Field::sisa), "12,000,000.00");
    EXPECT_EQ(Text(Field::wajib), "Anda Tidak Wajib Zakat");
}

}  // namespace
}  // namespace kalvora::testing
