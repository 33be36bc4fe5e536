// What the desktop does to the main window besides typing: text written by an assistive
// technology, drops and pastes from other programs, figures longer than their box.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <functional>

#include "tests/ui/MainWindowFixture.h"

namespace kalvora::testing {
namespace {

QLineEdit& Line(const toolkit::TEdit& edit) {
    return *static_cast<QLineEdit*>(edit.Widget());
}

// The main window with every input filled and the gold price of 1 committed: nisab 94.
class FilledMainWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SetText(Field::inMonth, "1000000");
        SetText(Field::transport, "1000");
        Focus("emas");
        SetText(Field::emas, "1");
        Focus("hitungButton");
        ASSERT_EQ(Text(Field::nisab), "94");
    }
};

struct OutsideWrite {
    const char* Name;
    std::function<void(QWidget& edit, const QString& text)> Write;
};

const OutsideWrite kOutsideWrites[] = {
    {"accessible value",
     [](QWidget& edit, const QString& text) {
         QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
         ASSERT_NE(accessible, nullptr);
         accessible->setText(QAccessible::Value, text);
     }},
    {"accessible editable text",
     [](QWidget& edit, const QString& text) {
         QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
         ASSERT_NE(accessible, nullptr);
         QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
         ASSERT_NE(editable, nullptr);
         editable->replaceText(0, static_cast<QLineEdit&>(edit).text().size(), text);
     }},
};

// A gold price written while another control has the focus never passes through the commit, so
// the nisab of the old price must not decide the verdict.
TEST_F(FilledMainWindowTest, AGoldPriceWrittenFromOutsideIsNotCalculatedWithTheOldNisab) {
    for (const OutsideWrite& write : kOutsideWrites) {
        SCOPED_TRACE(write.Name);
        SetText(Field::emas, "1");
        SetText(Field::nisab, "94");
        Focus("hitungButton");
        write.Write(*form().emas.Widget(), "10000000");
        ASSERT_EQ(Text(Field::emas), "10000000");
        EXPECT_EQ(Text(Field::nisab), "");

        boxes.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));
        Press(Qt::Key_Return);  // Hitung
        ASSERT_FALSE(boxes.Seen().empty());
        EXPECT_EQ(boxes.Seen().back().Text, "Penghasilan, Pengeluaran dan Harga Emas WAJIB DIISI");
        EXPECT_EQ(Text(Field::wajib), "") << "no verdict from the old nisab";
        EXPECT_EQ(Focused(), "emas");

        // Leaving the gold price commits the price shown.
        Press(Qt::Key_Tab);
        EXPECT_EQ(Text(Field::nisab), "940000000");
        EXPECT_EQ(Focused(), "hitungButton");
    }
}

// A screen reader's Press on Hitung while the gold price has the focus: the price typed there is
// committed first, as a mouse click on Hitung would commit it.
TEST_F(FilledMainWindowTest, AnAccessiblePressCommitsTheGoldPriceBeforeCalculating) {
    Focus("emas");
    Type("2");
    QAccessibleInterface* hitung =
        QAccessible::queryAccessibleInterface(form().hitungButton.Widget());
    ASSERT_NE(hitung, nullptr);
    QAccessibleActionInterface* actions = hitung->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Text(Field::wajib).empty(); }, 10000));
    EXPECT_EQ(Text(Field::nisab), "188");
    EXPECT_EQ(Focused(), "hitungButton");
    EXPECT_EQ(Text(Field::wajib), "YA, Anda Wajib Zakat");
}

TEST_F(FilledMainWindowTest, AGoldPriceTypedInItsFieldIsCommittedWhenTheFocusLeaves) {
    Focus("emas");
    Type("2");  // replaces the selected "1"
    EXPECT_EQ(Text(Field::nisab), "94") << "typing alone commits nothing";
    Press(Qt::Key_Return);
    EXPECT_EQ(Text(Field::nisab), "188");
}

TEST_F(MainWindowTest, NoEditTakesDropsFromOtherPrograms) {
    for (const auto& control : form().Controls()) {
        if (dynamic_cast<const toolkit::TEdit*>(control.get()) != nullptr) {
            EXPECT_FALSE(control->Widget()->acceptDrops()) << control->Name();
        }
    }
    EXPECT_FALSE(form().Widget()->acceptDrops());
}

// A figure wider than its box shows its leading digits, as a written text does anywhere.
TEST_F(MainWindowTest, AWrittenFigureShowsFromItsFirstCharacter) {
    Focus("emas");
    SetText(Field::emas, "2000000000");
    Press(Qt::Key_Tab);
    ASSERT_EQ(Text(Field::nisab), "188000000000");
    QLineEdit& nisab = Line(form().nisab);
    ASSERT_GT(nisab.fontMetrics().horizontalAdvance(nisab.text()), nisab.contentsRect().width())
        << "the figure must be wider than its box for this test";
    (void)nisab.grab();  // a line edit scrolls when it paints
    const QPoint firstVisible(nisab.contentsRect().left() + 3, nisab.height() / 2);
    EXPECT_EQ(nisab.cursorPositionAt(firstVisible), 0) << "the leading digits are hidden";
}

TEST_F(MainWindowTest, ALongPasteIsTakenWhole) {
    const QString pasted(40000, u'9');
    QGuiApplication::clipboard()->setText(pasted);
    Focus("transport");
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(Field::transport).size(), 40000u);
}

// A paste of 36,000 characters and Hitung: the report quotes it shortened, fits the screen and
// can be dismissed; the program goes on.
TEST_F(MainWindowTest, TheReportOfAHugePasteFitsTheScreen) {
    QGuiApplication::clipboard()->setText(QString(36000, u'5') + "x");
    SetText(Field::inMonth, "5000000");
    Focus("transport");
    Press(Qt::Key_V, Qt::ControlModifier);
    Focus("hitungButton");
    bool fits = false;
    boxes.Answer([&](QWidget& box) {
        fits = box.screen()->availableGeometry().contains(box.frameGeometry());
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].ObjectName, "ErrorReport");
    EXPECT_TRUE(fits);
    const QString shown = QString(boxes.Seen()[0].Text).remove(QChar(0x200B));
    EXPECT_TRUE(shown.startsWith("'555")) << shown.left(20).toStdString();
    EXPECT_TRUE(shown.endsWith("55x' is not a valid integer value."));
    EXPECT_EQ(Focused(), "hitungButton");
}

}  // namespace
}  // namespace kalvora::testing
