// The About box: shown without being modal, hidden by OK, Enter, Space or its close button,
// kept where the user left it, and its contact label asks the desktop to open a mail.
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <string>
#include <vector>

#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/support/Palettes.h"
#include "ui/toolkit/appearance/Contrast.h"
#include "ui/toolkit/controls/Image.h"
#include "ui/toolkit/controls/Label.h"

namespace kalvora::testing {
namespace {

// The fixture replaces the URL opener with one that records each URL in urls, so clicking the
// contact label starts no real mail program.
class AboutBoxTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // SetUrlOpener returns the opener it replaces. It is put back in TearDown before the base
        // fixture tears down, the reverse of the order in SetUp.
        previousOpener_ = SetUrlOpener([this](const std::string& url) { urls.push_back(url); });
    }
    void TearDown() override {
        SetUrlOpener(previousOpener_);
        MainWindowTest::TearDown();
    }

    // Button2 is the main window's button that opens the About box. Waiting until the box is
    // active makes sure the following key presses reach it.
    void PressAbout() {
        Focus("Button2");
        Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitForWindowActive(about().Widget()));
    }
    // A key press inside the About box.
    void PressInAbout(Qt::Key key) {
        // The key goes to whichever widget has the focus, as a real key press would. The asserts
        // fail the test if the focus is not inside the About box.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(target->window(), about().Widget());
        QTest::keyClick(target, key);
    }

    std::vector<std::string> urls;

  private:
    UrlOpener previousOpener_;
};

TEST_F(AboutBoxTest, ItNamesTheProductAtItsLayoutPlaces) {
    QWidget* box = about().Widget();
    EXPECT_EQ(box->windowTitle(), "About Kalvora");
    // These sizes and places are those of the layout; the label positions below are relative to
    // Panel1, their parent.
    EXPECT_EQ(box->size(), QSize(195, 164));
    const std::tuple<const char*, QRect> fixed[] = {
        {"Panel1", QRect(8, 8, 177, 113)},
        {"OKButton", QRect(112, 132, 75, 25)},
        {"ProgramIcon", QRect(8, 8, 33, 33)},
    };
    for (const auto& [name, place] : fixed) {
        EXPECT_EQ(about().Find<toolkit::TControl>(name).Widget()->geometry(), place) << name;
    }
    const std::tuple<const char*, QPoint, std::string> labels[] = {
        {"ProductName", QPoint(48, 7), "Kalvora"},
        {"Version", QPoint(48, 28), "Version 1.0"},
        {"Comments", QPoint(8, 48), "Comments?"},
        {"Copyright", QPoint(8, 64), std::string(ContactAddress())},
        {"Label1", QPoint(96, 93), "Sya'ban 1421 H"},
    };
    for (const auto& [name, position, caption] : labels) {
        const auto& label = about().Find<toolkit::TControl>(name);
        EXPECT_EQ(label.Widget()->pos(), position) << name;
        EXPECT_EQ(label.Caption(), caption) << name;
        EXPECT_EQ(label.Widget()->parentWidget()->objectName(), "Panel1") << name;
    }
    const QWidget* link = about().Copyright.Widget();
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(static_cast<QPushButton*>(about().OKButton.Widget())->accessibleName(), "OK");
    EXPECT_TRUE(about().OKButton.Default());
    // ModalResult is checked as 1, the value the OK button gives.
    EXPECT_EQ(about().OKButton.ModalResult(), 1);
}

// The link keeps WCAG's 4.5:1 against the box: pure blue on the light palette, a lighter blue
// once a dark palette comes, pure blue again when it goes.
TEST_F(AboutBoxTest, TheContactLinkStaysReadableOnADarkPalette) {
    // The box is shown first, so the palette is checked on the widget as displayed.
    PressAbout();
    const QWidget* link = about().Copyright.Widget();
    const auto contrast = [link] {
        return toolkit::ContrastRatio(link->palette().color(QPalette::WindowText),
                                      link->palette().color(QPalette::Window));
    };
    EXPECT_GE(contrast(), toolkit::kMinimumTextContrast);
    {
        // The dark palette applies only inside this block; afterwards the link must be pure blue
        // again.
        ApplicationPalette dark(DarkFusionPalette());
        EXPECT_EQ(link->palette().color(QPalette::Window),
                  DarkFusionPalette().color(QPalette::Window));
        EXPECT_GE(contrast(), toolkit::kMinimumTextContrast);
        // A hue of 240 keeps the lighter colour a blue, so it still reads as a link.
        EXPECT_EQ(link->palette().color(QPalette::WindowText).hslHue(), 240);
        EXPECT_TRUE(link->font().underline());
    }
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(AboutBoxTest, EveryLabelFitsItsCaptionInsideThePanel) {
    for (const char* name : {"ProductName", "Version", "Comments", "Copyright", "Label1"}) {
        const auto& label = about().Find<toolkit::TLabel>(name);
        const QWidget* widget = label.Widget();
        const QFontMetrics metrics(widget->font());
        // The width must hold the caption as drawn in the label's own font, so no text is clipped.
        EXPECT_GE(widget->width(),
                  metrics.horizontalAdvance(QString::fromStdString(label.Caption())))
            << name;
        // 177 is Panel1's width, and the label must end two pixels short of it. Qt's right() is x
        // + width - 1.
        EXPECT_LE(widget->geometry().right(), 177 - 2) << name << " crosses the bevel";
    }
}

TEST_F(AboutBoxTest, TheIconStandsAtItsOwnSizeInTheTopLeftCorner) {
    auto* icon = static_cast<QLabel*>(about().Find<toolkit::TImage>("ProgramIcon").Widget());
    // A 32x32 pixmap in a 33x33 label, aligned top-left, shows the icon unscaled.
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(icon->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

TEST_F(AboutBoxTest, AboutShowsItCenteredWithTheFocusOnOkAndEnterHidesIt) {
    PressAbout();
    QWidget* box = about().Widget();
    EXPECT_TRUE(box->isVisible());
    const QRect screen = form().Widget()->screen()->geometry();
    // The frame geometry, title bar included, is centred on the main window's screen. On a
    // 1920-wide screen with a 200-wide frame, the left edge is (1920 - 200) / 2 = 860.
    EXPECT_EQ(box->frameGeometry().topLeft(),
              QPoint(screen.left() + (screen.width() - box->frameGeometry().width()) / 2,
                     screen.top() + (screen.height() - box->frameGeometry().height()) / 2));
    EXPECT_EQ(about().ActiveControl(), &about().OKButton);
    EXPECT_TRUE(about().OKButton.Widget()->hasFocus());

    PressInAbout(Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    // Hiding the box hands activation back to the main window, and the focus returns to the button
    // that opened it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form().Widget()));
    EXPECT_EQ(Focused(), "Button2");
}

TEST_F(AboutBoxTest, EscapeDoesNothingAndSpaceOnOkHides) {
    PressAbout();
    // Escape does not close the box. Space closes it only because OK has the focus.
    PressInAbout(Qt::Key_Escape);
    EXPECT_TRUE(about().Widget()->isVisible());
    PressInAbout(Qt::Key_Space);
    EXPECT_FALSE(about().Widget()->isVisible());
}

TEST_F(AboutBoxTest, ItReturnsWhereTheUserLeftIt) {
    PressAbout();
    QWidget* box = about().Widget();
    const QPoint moved = box->pos() + QPoint(37, -21);
    box->move(moved);
    // Closing only hides the box. Because the same widget is shown again, the position check below
    // holds.
    box->close();  // the title bar's close button
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(form().Widget()->isVisible()) << "closing the About box ends nothing";

    PressAbout();
    EXPECT_EQ(box->pos(), moved);
}

TEST_F(AboutBoxTest, AboutWhileItIsShownOnlyBringsItToTheFront) {
    PressAbout();
    form().Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget()));
    // Return reaches Button2 on the main window while the box is still open.
    Press(Qt::Key_Return);  // Button2 still has the main window's focus
    EXPECT_TRUE(QTest::qWaitForWindowActive(about().Widget()));
    int shown = 0;
    // Counts visible top-level windows with the About title; a second copy of the box would make
    // this 2.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        shown += window->isVisible() && window->windowTitle() == "About Kalvora";
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(AboutBoxTest, TheContactLabelAsksForOneMailAndTheBoxStays) {
    PressAbout();
    QWidget* link = about().Copyright.Widget();
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    // Exactly one URL: a single click must not open two mails.
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "mailto:" + std::string(ContactAddress()));
    EXPECT_TRUE(about().Widget()->isVisible());

    // The main window stays usable meanwhile.
    form().Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget()));
    Focus("inMonth");
    // The About box is not modal, so typing into the main window still works while it is shown.
    Type("42");
    EXPECT_EQ(Text(Field::inMonth), "42");
}

TEST_F(AboutBoxTest, AWarningOnTheMainWindowBlocksTheAboutBoxToo) {
    PressAbout();
    form().Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form().Widget()));
    Focus("hitungButton");
    bool aboutBlocked = false;
    // The answer runs when the warning opens. It records whether the warning is the active,
    // application-modal widget while the About box is still shown. Then it presses Return to close
    // the warning, so the test does not hang.
    boxes.Answer([&](QWidget& box) {
        aboutBlocked = QApplication::activeModalWidget() == &box &&
                       box.windowModality() == Qt::ApplicationModal &&
                       about().Widget()->isVisible();
        ModalBoxDriver::PressKey(Qt::Key_Return)(box);
    });
    // Return on hitungButton raises the warning that the answer above handles.
    Press(Qt::Key_Return);
    EXPECT_TRUE(aboutBlocked);
    EXPECT_TRUE(about().Widget()->isVisible());
}

}  // namespace
}  // namespace kalvora::testing
