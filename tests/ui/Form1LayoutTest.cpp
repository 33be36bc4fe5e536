// The main window as the user first sees it: places, captions, fonts, names for assistive
// technology, centring.
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "tests/ui/MainWindowFixture.h"
#include "ui/toolkit/Label.h"

namespace kalvora::testing {
namespace {

struct Place {
    const char* name;
    const char* parent;
    int left, top, width, height;
};

// Every control of the main window with a fixed size, at 96 dpi.
constexpr Place kFixedPlaces[] = {
    {"Panel1", "Form1", 8, 8, 593, 41},
    {"GroupBox1", "Form1", 8, 56, 289, 57},
    {"GroupBox2", "Form1", 8, 120, 289, 153},
    {"GroupBox3", "Form1", 8, 280, 289, 81},
    {"hitungButton", "Form1", 320, 314, 75, 25},
    {"GroupBox4", "Form1", 312, 56, 289, 209},
    {"Button1", "Form1", 425, 314, 75, 25},
    {"Button2", "Form1", 528, 314, 75, 25},
    {"inMonth", "GroupBox1", 93, 24, 121, 21},
    {"transport", "GroupBox2", 93, 24, 63, 21},
    {"dapur", "GroupBox2", 213, 24, 63, 21},
    {"pln", "GroupBox2", 93, 56, 63, 21},
    {"pam", "GroupBox2", 213, 56, 63, 21},
    {"phone", "GroupBox2", 93, 88, 63, 21},
    {"spp", "GroupBox2", 213, 88, 63, 21},
    {"lain", "GroupBox2", 93, 120, 63, 21},
    {"emas", "GroupBox3", 213, 24, 63, 21},
    {"nisab", "GroupBox3", 213, 52, 63, 21},
    {"inYear", "GroupBox4", 156, 24, 121, 21},
    {"outYear", "GroupBox4", 156, 56, 121, 21},
    {"sisa", "GroupBox4", 156, 88, 121, 21},
    {"zakatMonth", "GroupBox4", 156, 144, 121, 21},
    {"zakatYear", "GroupBox4", 156, 176, 121, 21},
};

// Labels size themselves to their caption; each stands left of the field it names and must
// end before it, whatever face the font fell back to.
struct LabelPlace {
    const char* name;
    const char* parent;
    int left, top;
    const char* caption;
    const char* namedField;  // the edit to its right, or null
};
constexpr LabelPlace kLabels[] = {
    {"Label2", "GroupBox2", 8, 24, "Transportasi", "transport"},
    {"Label9", "GroupBox2", 8, 36, "dan Makan", "transport"},
    {"Label3", "GroupBox2", 160, 24, "Belanja", "dapur"},
    {"Label1", "GroupBox2", 160, 36, "Dapur", "dapur"},
    {"Label4", "GroupBox2", 8, 56, "PLN", "pln"},
    {"Label5", "GroupBox2", 160, 56, "PAM", "pam"},
    {"Label6", "GroupBox2", 8, 88, "Telephone/HP", "phone"},
    {"Label7", "GroupBox2", 160, 88, "SPP Anak", "spp"},
    {"Label8", "GroupBox2", 8, 120, "Lain-lain", "lain"},
    {"Label10", "GroupBox3", 8, 24, "Harga Emas 1 gram - 24 karat", "emas"},
    {"Label11", "GroupBox3", 8, 52, "Nisab Zakat [harga 94 gr emas murni]", "nisab"},
    {"Label16", "GroupBox4", 15, 24, "Penghasilan per Tahun", "inYear"},
    {"Label17", "GroupBox4", 15, 56, "Pengeluaran per Tahun", "outYear"},
    {"Label18", "GroupBox4", 15, 88, "Sisa pendapatan per Tahun", "sisa"},
    {"Label12", "GroupBox4", 15, 120, "Wajib Zakatkah Anda?", "wajib"},
    {"Label14", "GroupBox4", 15, 144, "Zakat Anda per Bulan", "zakatMonth"},
    {"Label15", "GroupBox4", 15, 176, "Zakat Anda per Tahun", "zakatYear"},
};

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

TEST_F(MainWindowTest, TheWindowIsCentredOnTheDesktop) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QRect frame = form().Widget()->frameGeometry();
    EXPECT_EQ(frame.left(), desktop.left() + (desktop.width() - frame.width()) / 2);
    EXPECT_EQ(frame.top(), desktop.top() + (desktop.height() - frame.height()) / 2);
}

TEST_F(MainWindowTest, EveryFixedControlStandsAtItsLayoutPlace) {
    for (const Place& place : kFixedPlaces) {
        SCOPED_TRACE(place.name);
        const auto& control = form().Find<toolkit::TControl>(place.name);
        EXPECT_EQ(control.Widget()->geometry(),
                  QRect(place.left, place.top, place.width, place.height));
        EXPECT_EQ(control.Widget()->parentWidget()->objectName(), place.parent);
        EXPECT_TRUE(control.Widget()->isVisible());
    }
}

TEST_F(MainWindowTest, EveryLabelFitsItsCaptionAndEndsBeforeItsField) {
    for (const LabelPlace& place : kLabels) {
        SCOPED_TRACE(place.name);
        const auto& label = form().Find<toolkit::TLabel>(place.name);
        const QWidget* widget = label.Widget();
        EXPECT_EQ(label.Caption(), place.caption);
        EXPECT_EQ(widget->pos(), QPoint(place.left, place.top));
        EXPECT_EQ(widget->parentWidget()->objectName(), place.parent);
        const QFontMetrics metrics(widget->font());
        EXPECT_GE(widget->width(), metrics.horizontalAdvance(QString::fromUtf8(place.caption)));
        const int fieldLeft = form().Find<toolkit::TControl>(place.namedField).Left();
        EXPECT_LE(widget->geometry().right(), fieldLeft) << "overlaps " << place.namedField;
    }
}

TEST_F(MainWindowTest, CaptionsFontsAndColoursFollowTheLayout) {
    auto* heading = form().Find<toolkit::TControl>("Panel1").Widget();
    EXPECT_EQ(form().Find<toolkit::TControl>("Panel1").Caption(),
              "Mari Menghitung Zakat Penghasilan Anda");
    EXPECT_EQ(heading->font().pixelSize(), 19);
    EXPECT_TRUE(heading->font().bold());
    // A Garamond first, the first of the heading's faces that is installed.
    const QStringList headingFaces = {"Garamond", "EB Garamond", "EB Garamond 12", "serif"};
    EXPECT_TRUE(headingFaces.contains(heading->font().families().value(0)))
        << heading->font().families().join(u',').toStdString();
    EXPECT_TRUE(form().Find<toolkit::TControl>("Label12").Widget()->font().bold());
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
        EXPECT_FALSE(button.Default());
        EXPECT_FALSE(button.Cancel());
    }
}

TEST_F(MainWindowTest, FieldsStartWithTheirStartingTexts) {
    for (Field field : {Field::inMonth, Field::transport, Field::dapur, Field::pln, Field::pam,
                        Field::phone, Field::spp, Field::lain, Field::emas, Field::nisab,
                        Field::zakatMonth, Field::zakatYear}) {
        EXPECT_EQ(Text(field), "0") << ControlName(field);
    }
    for (Field field : {Field::inYear, Field::outYear, Field::sisa, Field::wajib}) {
        EXPECT_EQ(Text(field), "") << ControlName(field);
    }
}

TEST_F(MainWindowTest, TheVerdictLabelGrowsWithItsCaption) {
    const int empty = form().wajib.Width();
    form().SetFieldText(Field::wajib, "YA, Anda Wajib Zakat");
    const QFontMetrics metrics(form().wajib.Widget()->font());
    EXPECT_GE(form().wajib.Widget()->width(), metrics.horizontalAdvance("YA, Anda Wajib Zakat"));
    EXPECT_GT(form().wajib.Widget()->width(), empty);
    EXPECT_EQ(form().wajib.Widget()->pos(), QPoint(156, 120));
}

// Screen readers and automation find every control by its name and read its text.
TEST_F(MainWindowTest, EveryControlHasItsObjectNameAndAnAccessibleName) {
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
    for (const auto& control : form().Controls()) {
        EXPECT_EQ(control->Widget()->objectName().toStdString(), control->Name());
    }
    form().SetFieldText(Field::wajib, "Anda Tidak Wajib Zakat");
    EXPECT_EQ(static_cast<QLabel*>(form().wajib.Widget())->text(), "Anda Tidak Wajib Zakat");
}

}  // namespace
}  // namespace kalvora::testing
