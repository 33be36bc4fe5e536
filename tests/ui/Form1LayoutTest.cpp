// The main window as the user first sees it: places, captions, fonts and colors on light and
// dark palettes, what assistive technology sees, centering.
#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/support/Palettes.h"
#include "ui/toolkit/appearance/Contrast.h"
#include "ui/toolkit/controls/Label.h"
#include "ui/toolkit/kernel/QtText.h"
#include "ui/toolkit/kernel/TabWalk.h"

namespace kalvora::testing {
namespace {

// The controls that show the worksheet's fields, by name.
constexpr std::pair<Field, const char*> kFieldControls[] = {
    {Field::inMonth, "inMonth"},
    {Field::transport, "transport"},
    {Field::dapur, "dapur"},
    {Field::pln, "pln"},
    {Field::pam, "pam"},
    {Field::phone, "phone"},
    {Field::spp, "spp"},
    {Field::lain, "lain"},
    {Field::emas, "emas"},
    {Field::nisab, "nisab"},
    {Field::inYear, "inYear"},
    {Field::outYear, "outYear"},
    {Field::sisa, "sisa"},
    {Field::zakatMonth, "zakatMonth"},
    {Field::zakatYear, "zakatYear"},
};

// Equal minimum and maximum sizes fix the window at 612 by 368, while the minimize and maximize
// buttons stay in its flags.
TEST_F(MainWindowTest, TheWindowHasItsCaptionClientSizeAndFont) {
    QWidget* window = form().Widget();
    EXPECT_EQ(window->windowTitle(), "Kalvora");
    EXPECT_EQ(window->size(), QSize(612, 368));
    EXPECT_EQ(window->font().pixelSize(), 11);
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the border is not resizable";
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(about().Widget()->isVisible()) << "the About box starts hidden";
}

// Integer division centres the frame: on a desktop 1920 wide with a frame 620 wide, the left edge
// is (1920 - 620) / 2 = 650.
TEST_F(MainWindowTest, TheWindowIsCenteredOnTheDesktop) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QRect frame = form().Widget()->frameGeometry();
    EXPECT_EQ(frame.left(), desktop.left() + (desktop.width() - frame.width()) / 2);
    EXPECT_EQ(frame.top(), desktop.top() + (desktop.height() - frame.height()) / 2);
}

// Whatever face the font fell back to, every label shows its whole caption inside its container
// and covers none of the fields beside it, the verdict label with its longest verdict included.
TEST_F(MainWindowTest, EveryLabelFitsItsCaptionAndCoversNoField) {
    // The longest verdict is set first, so the growing verdict label is checked at its widest.
    form().SetFieldText(Field::wajib, "Anda Tidak Wajib Zakat");
    for (const auto& control : form().Controls()) {
        const auto* label = dynamic_cast<const toolkit::TLabel*>(control.get());
        if (label == nullptr) {
            continue;
        }
        SCOPED_TRACE(label->Name());
        const QWidget* widget = label->Widget();
        const QFontMetrics metrics(widget->font());
        // The label must be as wide as its caption in its own font. Only windowed siblings are
        // checked for overlap, so labels may touch each other.
        EXPECT_GE(widget->width(), metrics.horizontalAdvance(toolkit::ToQString(label->Caption())));
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
        for (const toolkit::TControl* sibling : label->Parent()->Children()) {
            if (sibling->IsWindowed()) {
                EXPECT_FALSE(widget->geometry().intersects(sibling->Widget()->geometry()))
                    << "covers " << sibling->Name();
            }
        }
    }
}

TEST_F(MainWindowTest, CaptionsFontsAndColorsFollowTheLayout) {
    auto* heading = form().Find<toolkit::TControl>("Panel1").Widget();
    EXPECT_EQ(form().Find<toolkit::TControl>("Panel1").Caption(),
              "Mari Menghitung Zakat Penghasilan Anda");
    EXPECT_EQ(heading->font().pixelSize(), 19);
    EXPECT_TRUE(heading->font().bold());
    // A Garamond first, the first of the heading's faces that is installed.
    const QStringList headingFaces = {"Garamond", "EB Garamond", "EB Garamond 12", "serif"};
    // value(0) gives an empty string when there are no families, which is not in the list, so the
    // check fails.
    EXPECT_TRUE(headingFaces.contains(heading->font().families().value(0)))
        << heading->font().families().join(u',').toStdString();
    EXPECT_TRUE(form().Find<toolkit::TControl>("Label12").Widget()->font().bold());
    // On the default palette, both result captions are pure blue.
    for (const char* blue : {"Label14", "Label15"}) {
        EXPECT_EQ(
            form().Find<toolkit::TControl>(blue).Widget()->palette().color(QPalette::WindowText),
            QColor(0, 0, 255))
            << blue;
    }
    const std::pair<const char*, const char*> groups[] = {
        {"GroupBox1", "Penghasilan / Gaji per Bulan"},
        {"GroupBox2", "Pengeluaran per Bulan"},
        {"GroupBox3", "Harga Emas dan Nisab Zakat"},
        {"GroupBox4", "Hasil Perhitungan"}};
    for (const auto& [name, title] : groups) {
        EXPECT_EQ(static_cast<QGroupBox*>(form().Find<toolkit::TControl>(name).Widget())->title(),
                  title);
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"hitungButton", "Hitung"}, {"Button1", "Reset"}, {"Button2", "About"}};
    for (const auto& [name, caption] : buttons) {
        const auto& button = form().Find<toolkit::TButton>(name);
        EXPECT_EQ(static_cast<QPushButton*>(button.Widget())->text(), caption);
        // No button is the default or cancel button.
        EXPECT_FALSE(button.Default());
        EXPECT_FALSE(button.Cancel());
    }
}

TEST_F(MainWindowTest, FieldsStartWithTheirStartingTexts) {
    for (const auto& [field, name] : kFieldControls) {
        // The three yearly results start empty, and every other field, zakatMonth and zakatYear
        // included, starts at "0".
        const bool result =
            field == Field::inYear || field == Field::outYear || field == Field::sisa;
        EXPECT_EQ(Text(field), result ? "" : "0") << name;
    }
    EXPECT_EQ(Text(Field::wajib), "");
}

TEST_F(MainWindowTest, EachFieldIsTheTextOfTheControlOfItsName) {
    for (const auto& [field, name] : kFieldControls) {
        SCOPED_TRACE(name);
        const std::string text = std::string("text of ") + name;
        // Both directions are checked: SetText reaches the widget, and text put straight into the
        // QLineEdit is what Text(field) reads back.
        SetText(field, text.c_str());
        EXPECT_EQ(form().Find<toolkit::TEdit>(name).Text(), text);
        static_cast<QLineEdit*>(form().Find<toolkit::TEdit>(name).Widget())->setText("typed");
        EXPECT_EQ(Text(field), "typed");
    }
    SetText(Field::wajib, "YA, Anda Wajib Zakat");
    EXPECT_EQ(static_cast<QLabel*>(form().wajib.Widget())->text(), "YA, Anda Wajib Zakat");
}

TEST_F(MainWindowTest, TheVerdictLabelGrowsWithItsCaption) {
    // The verdict label grows to fit a longer caption, and its widget stays at the control's Left
    // and Top.
    const int empty = form().wajib.Width();
    form().SetFieldText(Field::wajib, "YA, Anda Wajib Zakat");
    const QFontMetrics metrics(form().wajib.Widget()->font());
    EXPECT_GE(form().wajib.Widget()->width(), metrics.horizontalAdvance("YA, Anda Wajib Zakat"));
    EXPECT_GT(form().wajib.Widget()->width(), empty);
    EXPECT_EQ(form().wajib.Widget()->pos(), QPoint(form().wajib.Left(), form().wajib.Top()));
}

// Screen readers and automation find every control by its name and read its text.
TEST_F(MainWindowTest, EveryControlHasItsObjectNameAndAnAccessibleName) {
    // Each control is found by its object name, and its accessible name is the caption that names
    // it.
    const std::pair<const char*, const char*> names[] = {
        {"inMonth", "Penghasilan / Gaji per Bulan"},
        {"transport", "Transportasi dan Makan"},
        {"dapur", "Belanja Dapur"},
        {"pln", "PLN"},
        {"pam", "PAM"},
        {"phone", "Telephone/HP"},
        {"spp", "SPP Anak"},
        {"lain", "Lain-lain"},
        {"emas", "Harga Emas 1 gram - 24 karat"},
        {"nisab", "Nisab Zakat [harga 94 gr emas murni]"},
        {"inYear", "Penghasilan per Tahun"},
        {"outYear", "Pengeluaran per Tahun"},
        {"sisa", "Sisa pendapatan per Tahun"},
        {"zakatMonth", "Zakat Anda per Bulan"},
        {"zakatYear", "Zakat Anda per Tahun"},
        {"hitungButton", "Hitung"},
        {"Button1", "Reset"},
        {"Button2", "About"},
    };
    for (const auto& [name, accessible] : names) {
        QWidget* widget = form().Widget()->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->accessibleName(), accessible) << name;
    }
    // Every control's Qt object name equals its Name, not just the controls listed above.
    for (const auto& control : form().Controls()) {
        EXPECT_EQ(control->Widget()->objectName().toStdString(), control->Name());
    }
    form().SetFieldText(Field::wajib, "Anda Tidak Wajib Zakat");
    EXPECT_EQ(static_cast<QLabel*>(form().wajib.Widget())->text(), "Anda Tidak Wajib Zakat");
}

// The blue captions of the results keep WCAG's 4.5:1 against the window on any palette: the
// layout's pure blue where it reaches that, a lighter blue on a dark palette, also when the
// theme changes while the window is shown.
TEST_F(MainWindowTest, BlueCaptionsStayReadableOnLightAndDarkPalettes) {
    // Each call reads the label's palette again, so a change in the application palette is seen at
    // once.
    const auto colors = [&](const char* name) {
        const QPalette palette = form().Find<toolkit::TControl>(name).Widget()->palette();
        return std::pair(palette.color(QPalette::WindowText), palette.color(QPalette::Window));
    };
    for (const char* name : {"Label14", "Label15"}) {
        SCOPED_TRACE(name);
        const auto [lightText, lightWindow] = colors(name);
        EXPECT_EQ(lightText, QColor(0, 0, 255));
        EXPECT_GE(toolkit::ContrastRatio(lightText, lightWindow), toolkit::kMinimumTextContrast);
        {
            ApplicationPalette dark(DarkFusionPalette());
            const auto [darkText, darkWindow] = colors(name);
            EXPECT_EQ(darkWindow, DarkFusionPalette().color(QPalette::Window));
            EXPECT_GE(toolkit::ContrastRatio(darkText, darkWindow), toolkit::kMinimumTextContrast);
            // An HSL hue of 240 is still blue, and the colour is lighter than pure blue so it
            // reaches the contrast on the dark window.
            EXPECT_EQ(darkText.hslHue(), 240) << "still blue";
            EXPECT_GT(darkText.lightness(), QColor(0, 0, 255).lightness());
            const QPalette palette = form().Find<toolkit::TControl>(name).Widget()->palette();
            // The inactive and disabled colour groups must also keep the contrast.
            for (auto group : {QPalette::Inactive, QPalette::Disabled}) {
                EXPECT_GE(toolkit::ContrastRatio(palette.color(group, QPalette::WindowText),
                                                 palette.color(group, QPalette::Window)),
                          toolkit::kMinimumTextContrast);
            }
        }
        EXPECT_EQ(colors(name), std::pair(lightText, lightWindow)) << "back on the light palette";
    }
}

// Screen readers and automation reach exactly the controls of the tab cycle, although Qt's
// own focus policy is off for every widget.
TEST_F(MainWindowTest, TheTabStopsAreFocusableForAssistiveTechnology) {
    std::set<std::string> cycle;
    // The walk starts on inMonth and stops as soon as a name repeats, which is when insert returns
    // false, so the set holds exactly one lap of tab stops.
    for (toolkit::TWinControl* stop = &form().inMonth; cycle.insert(stop->Name()).second;) {
        stop = toolkit::FindNextControl(form(), stop, toolkit::WalkDirection::Forward,
                                        toolkit::WalkMode::TabStops);
    }
    std::set<std::string> focusable;
    for (const auto& control : form().Controls()) {
        // Screen readers see the tab stops as focusable, even though every widget's Qt focus
        // policy is NoFocus.
        if (QAccessible::queryAccessibleInterface(control->Widget())->state().focusable) {
            focusable.insert(control->Name());
        }
        EXPECT_EQ(control->Widget()->focusPolicy(), Qt::NoFocus) << control->Name();
    }
    EXPECT_EQ(focusable, cycle);
    // The About box's OK button must be focusable for assistive technology too.
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(about().OKButton.Widget())->state().focusable);
}

// Each field is linked to the captions that name it: the labels beside it (read top to bottom,
// which makes its accessible name) and its group box, which alone names the income field.
TEST_F(MainWindowTest, EachFieldIsLinkedToTheCaptionsThatNameIt) {
    for (const auto& [field, name] : kFieldControls) {
        SCOPED_TRACE(name);
        QWidget* edit = form().Find<toolkit::TEdit>(name).Widget();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
        std::vector<const QWidget*> labels;
        bool byGroupBox = false;
        // A Label relation from the edit's own parent is the group box; every other one is a
        // caption label beside the edit.
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
            const auto* labeling = static_cast<const QWidget*>(other->object());
            if (labeling == edit->parentWidget()) {
                byGroupBox = true;
            } else {
                labels.push_back(labeling);
            }
            // And the other way round.
            bool labelsIt = false;
            // The captioning control must name the edit in its own Labelled relations as well.
            for (const auto& [target, kind] : other->relations(QAccessible::Labelled)) {
                labelsIt = labelsIt || target->object() == edit;
            }
            EXPECT_TRUE(labelsIt) << labeling->objectName().toStdString();
        }
        EXPECT_TRUE(byGroupBox);
        // The labels are sorted by y, so the captions are joined from top to bottom with spaces to
        // form the accessible name.
        std::sort(labels.begin(), labels.end(),
                  [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
        QStringList captions;
        for (const QWidget* label : labels) {
            captions << static_cast<const QLabel*>(label)->text();
        }
        // With no labels, the edit's accessible name is its group box title.
        EXPECT_EQ(labels.empty() ? static_cast<const QGroupBox*>(edit->parentWidget())->title()
                                 : captions.join(u' '),
                  edit->accessibleName());
        // inMonth is the only field with no caption labels, so its group box alone names it.
        EXPECT_EQ(labels.empty(), field == Field::inMonth);
    }
}

}  // namespace
}  // namespace kalvora::testing
