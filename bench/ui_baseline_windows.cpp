/*
 * Builds the two baseline windows from plain Qt widgets set at fixed pixel rectangles, each
 * parented to its window or group box so that Qt's parent ownership frees it along with the window
 * held by the returned unique_ptr. Every font passes through SetFont, which does nothing under
 * BaselineFonts::QtDefault, so one build draws in Qt's default font and the other resolves the
 * program's family lists through InstalledFamilies. Label, Edit and Place only create and position
 * widgets. The main window then chains its eighteen focus stops into Qt's tab order and gives the
 * first focus to the monthly income edit.
 */
#include "bench/ui_baseline_windows.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <array>

namespace kalvora::bench {

namespace {

// The faces the program asks for, so that both sides can load and draw the same fonts.
constexpr const char* kDialogFamilies =
    "MS Sans Serif,Microsoft Sans Serif,Liberation Sans,Arial,DejaVu Sans";
// When none of these names is installed, InstalledFamilies hands Qt all four names and Qt's own
// matching picks the face.
constexpr const char* kHeadingFamilies = "Garamond,EB Garamond,EB Garamond 12,serif";

// What the program asks Qt for: of each list, the installed families (the whole list when none
// is), and the heading held to its own face when that face has all the heading's characters.
QStringList InstalledFamilies(const char* families) {
    // The font database is read only once, on the first call, and both family lists share it, so
    // fonts installed after that call are not seen.
    static const QStringList installed = QFontDatabase::families();
    // Empty parts are skipped, so a trailing or doubled comma adds no family.
    const QStringList requested = QString::fromLatin1(families).split(u',', Qt::SkipEmptyParts);
    QStringList resolved;
    for (const QString& family : requested) {
        // The match ignores case but keeps the requested order and spelling; with only Arial and
        // DejaVu Sans installed, the dialog list resolves to those two, in that order.
        if (installed.contains(family, Qt::CaseInsensitive)) {
            resolved << family;
        }
    }
    // Falling back to the whole list keeps setFamilies from ever being handed an empty list.
    return resolved.isEmpty() ? requested : resolved;
}

// Sets the font the program asks for; with Qt's default font, sets none.
void SetFont(QWidget& widget, BaselineFonts fonts, const char* families, int pixelHeight,
             bool bold = false, bool underline = false) {
    // The widget keeps whatever font it inherits from its parent or the application.
    if (fonts == BaselineFonts::QtDefault) {
        return;
    }
    QFont font;
    font.setFamilies(InstalledFamilies(families));
    // A pixel size, not a point size, so the text height does not depend on the screen's DPI.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setUnderline(underline);
    widget.setFont(font);
}

// NoFontMerging stops Qt from borrowing glyphs from other fonts; the label takes that font only
// when every code point is in the face, otherwise it keeps the merging font so that no character
// goes undrawn.
void HoldToOwnFace(QLabel& label) {
    QFont face = label.font();
    face.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(face);
    // toUcs4 checks a character outside the BMP as one code point rather than as two surrogate
    // halves.
    for (const char32_t character : label.text().toUcs4()) {
        if (!metrics.inFontUcs4(character)) {
            return;
        }
    }
    label.setFont(face);
}

// Only the WindowText role changes, the role a label draws its text in.
void MakeBlue(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    widget.setPalette(palette);
}

// Returns the same pointer with its concrete type, so callers can keep calling that type's
// members.
template <class W>
W* Place(W* widget, int left, int top, int width, int height) {
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* Label(QWidget* parent, const char* text, int left, int top, int width, int height) {
    return Place(new QLabel(QString::fromUtf8(text), parent), left, top, width, height);
}

QLineEdit* Edit(QWidget* parent, const char* text, int left, int top, int width, int height) {
    return Place(new QLineEdit(QString::fromUtf8(text), parent), left, top, width, height);
}

}  // namespace

std::unique_ptr<QWidget> BuildBaselineMainWindow(BaselineFonts fonts) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Kalvora"));
    window->setFixedSize(612, 368);
    SetFont(*window, fonts, kDialogFamilies, 11);
    QWidget* w = window.get();

    // Widgets in the main window's creation order; positions relative to the parent.
    auto* heading = Label(w, "Mari Menghitung Zakat Penghasilan Anda", 8, 8, 593, 41);
    heading->setFrameStyle(QFrame::Panel | QFrame::Raised);
    heading->setAlignment(Qt::AlignCenter);
    SetFont(*heading, fonts, kHeadingFamilies, 19, true);
    if (fonts == BaselineFonts::Program) {
        HoldToOwnFace(*heading);
    }
    auto* income =
        Place(new QGroupBox(QStringLiteral("Penghasilan / Gaji per Bulan"), w), 8, 56, 289, 57);
    auto* spending =
        Place(new QGroupBox(QStringLiteral("Pengeluaran per Bulan"), w), 8, 120, 289, 153);
    auto* gold =
        Place(new QGroupBox(QStringLiteral("Harga Emas dan Nisab Zakat"), w), 8, 280, 289, 81);
    // Buttons are created between the group boxes to keep the main window's creation order, which
    // sets the siblings' stacking and Qt's default focus chain until the explicit order below
    // replaces it.
    auto* hitung = Place(new QPushButton(QStringLiteral("Hitung"), w), 320, 314, 75, 25);
    auto* results = Place(new QGroupBox(QStringLiteral("Hasil Perhitungan"), w), 312, 56, 289, 209);
    auto* reset = Place(new QPushButton(QStringLiteral("Reset"), w), 425, 314, 75, 25);
    auto* about = Place(new QPushButton(QStringLiteral("About"), w), 528, 314, 75, 25);

    auto* inMonth = Edit(income, "0", 93, 24, 121, 21);

    Label(spending, "Transportasi", 8, 24, 58, 13);
    Label(spending, "dan Makan", 8, 36, 54, 13);
    auto* transport = Edit(spending, "0", 93, 24, 63, 21);
    Label(spending, "Belanja", 160, 24, 35, 13);
    Label(spending, "Dapur", 160, 36, 29, 13);
    auto* dapur = Edit(spending, "0", 213, 24, 63, 21);
    Label(spending, "PLN", 8, 56, 21, 13);
    auto* pln = Edit(spending, "0", 93, 56, 63, 21);
    Label(spending, "PAM", 160, 56, 23, 13);
    auto* pam = Edit(spending, "0", 213, 56, 63, 21);
    Label(spending, "Telephone/HP", 8, 88, 71, 13);
    auto* phone = Edit(spending, "0", 93, 88, 63, 21);
    Label(spending, "SPP Anak", 160, 88, 49, 13);
    auto* spp = Edit(spending, "0", 213, 88, 63, 21);
    Label(spending, "Lain-lain", 8, 120, 39, 13);
    auto* lain = Edit(spending, "0", 93, 120, 63, 21);

    Label(gold, "Harga Emas 1 gram - 24 karat", 8, 24, 141, 13);
    auto* emas = Edit(gold, "0", 213, 24, 63, 21);
    Label(gold, "Nisab Zakat [harga 94 gr emas murni]", 8, 52, 177, 13);
    auto* nisab = Edit(gold, "0", 213, 52, 63, 21);
    // The field is read-only but stays a tab stop in the chain below.
    nisab->setReadOnly(true);

    Label(results, "Penghasilan per Tahun", 15, 24, 110, 13);
    auto* inYear = Edit(results, "", 156, 24, 121, 21);
    Label(results, "Pengeluaran per Tahun", 15, 56, 112, 13);
    auto* outYear = Edit(results, "", 156, 56, 121, 21);
    Label(results, "Sisa pendapatan per Tahun", 15, 88, 132, 13);
    auto* sisa = Edit(results, "", 156, 88, 121, 21);
    SetFont(*Label(results, "Wajib Zakatkah Anda?", 15, 120, 131, 13), fonts, kDialogFamilies, 11,
            true);
    Label(results, "", 156, 120, 3, 13);
    MakeBlue(*Label(results, "Zakat Anda per Bulan", 15, 144, 104, 13));
    auto* zakatMonth = Edit(results, "0", 156, 144, 121, 21);
    MakeBlue(*Label(results, "Zakat Anda per Tahun", 15, 176, 108, 13));
    auto* zakatYear = Edit(results, "0", 156, 176, 121, 21);

    // Qt's focus chain in the main window's tab order.
    const std::array<QWidget*, 18> tabOrder = {
        inMonth, transport, dapur,  pln,     pam,  phone,      spp,       lain,  emas,
        nisab,   hitung,    inYear, outYear, sisa, zakatMonth, zakatYear, reset, about};
    // Each call links a stop to the one after it: i = 1 links inMonth to transport and i = 17
    // links reset to about, 17 calls for the 18 stops.
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    // The window is still hidden, so the edit is recorded as the window's focus widget and takes
    // the focus once the window is activated.
    inMonth->setFocus();
    return window;
}

std::unique_ptr<QWidget> BuildBaselineAboutWindow(BaselineFonts fonts) {
    // A null parent with Qt::Dialog makes the window a top-level dialog of its own.
    auto window = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    window->setWindowTitle(QStringLiteral("About Kalvora"));
    window->setFixedSize(195, 164);
    SetFont(*window, fonts, kDialogFamilies, 11);
    QWidget* w = window.get();

    auto* panel = Place(new QFrame(w), 8, 8, 177, 113);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* ok = Place(new QPushButton(QStringLiteral("OK"), w), 112, 132, 75, 25);
    ok->setDefault(true);

    auto* icon = Place(new QLabel(panel), 8, 8, 33, 33);
    // The icon comes from a Qt resource path; if that resource is absent, the pixmap is null and
    // the label stays blank.
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/kalvora-32.png")));
    Label(panel, "Kalvora", 48, 7, 44, 13);
    Label(panel, "Version 1.0", 48, 28, 53, 13);
    Label(panel, "Comments?", 8, 48, 55, 13)->setWordWrap(true);
    auto* link = Label(panel, "kalvora@example.org", 8, 64, 100, 13);
    // The underline comes through SetFont, so under QtDefault the link text is drawn without one.
    SetFont(*link, fonts, kDialogFamilies, 11, false, true);
    MakeBlue(*link);
    // Only the cursor changes; no click handler is attached.
    link->setCursor(Qt::PointingHandCursor);
    Label(panel, "Sya'ban 1421 H", 96, 93, 76, 13);
    return window;
}

}  // namespace kalvora::bench
