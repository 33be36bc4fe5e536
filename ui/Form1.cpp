/*
 * Builds the main worksheet window from the kLayout table, binds each named control to a reference
 * member, and routes the button clicks and the gold-price edit's events to the worksheet
 * functions, passing the form itself, which is a WorksheetView. Through the view overrides, that
 * code reads and writes fields by Field value, moves the focus and shows warnings without touching
 * the controls directly. EditOf maps each Field to its edit box. wajib is a label, so FieldText
 * and SetFieldText handle it before calling EditOf, which throws for it.
 */
#include "ui/Form1.h"

#include <array>

#include "ui/AboutBox.h"
#include "ui/toolkit/appearance/Fonts.h"
#include "ui/toolkit/boxes/WarningBox.h"
#include "ui/toolkit/kernel/Errors.h"
#include "worksheet/Worksheet.h"

namespace kalvora {

using namespace toolkit;

namespace {

// The heading font for Panel1's caption: a list of families that ends in generic serif, 19 pixels
// high and bold.
constexpr FontChoice kHeadingFont{
    .Families = "Garamond,EB Garamond,EB Garamond 12,serif", .PixelHeight = 19, .Bold = true};
// The dialog's families in bold, used for the Label12 heading above the verdict.
constexpr FontChoice kBoldFont{.Families = kDialogFont.Families, .PixelHeight = 11, .Bold = true};

// A 612 x 368 client area with a single border, centred on the desktop. In kLayout, the Tab column
// orders controls within their own parent, and nisab is read-only, so only code sets it.
constexpr FormProperties kForm1{.Name = "Form1",
                                .Caption = "Kalvora",
                                .ClientWidth = 612,
                                .ClientHeight = 368,
                                .BorderStyle = BorderStyle::Single,
                                .Position = FormPosition::DesktopCenter,
                                .Font = &kDialogFont};

// clang-format off
constexpr std::array kLayout = {
    // Name          Kind                 Parent       Left Top Width Height Caption                                   Tab
    ControlRow{"EnterAsTab1", Make<TEnterAsTab>, "", 416, 272, 80, 27, "ET"},
    ControlRow{"Panel1",      Make<TPanel>,    "",          8,   8, 593,  41, "Mari Menghitung Zakat Penghasilan Anda", 0,
               {.Font = &kHeadingFont, .BevelOuter = Bevel::Raised}},
    ControlRow{"GroupBox1",   Make<TGroupBox>, "",          8,  56, 289,  57, "Penghasilan / Gaji per Bulan",         1},
    ControlRow{"GroupBox2",   Make<TGroupBox>, "",          8, 120, 289, 153, "Pengeluaran per Bulan",                2},
    ControlRow{"GroupBox3",   Make<TGroupBox>, "",          8, 280, 289,  81, "Harga Emas dan Nisab Zakat",           3},
    ControlRow{"hitungButton", Make<TButton>,  "",        320, 314,  75,  25, "Hitung",                               4},
    ControlRow{"GroupBox4",   Make<TGroupBox>, "",        312,  56, 289, 209, "Hasil Perhitungan",                    5},
    ControlRow{"Button1",     Make<TButton>,   "",        425, 314,  75,  25, "Reset",                                6},
    ControlRow{"Button2",     Make<TButton>,   "",        528, 314,  75,  25, "About",                                7},

    ControlRow{"inMonth",     Make<TEdit>,  "GroupBox1",   93,  24, 121,  21, "0", 0, {.LabeledBy = "GroupBox1"}},

    ControlRow{"Label2",      Make<TLabel>, "GroupBox2",    8,  24,  58,  13, "Transportasi"},
    ControlRow{"Label9",      Make<TLabel>, "GroupBox2",    8,  36,  54,  13, "dan Makan"},
    ControlRow{"transport",   Make<TEdit>,  "GroupBox2",   93,  24,  63,  21, "0", 0, {.LabeledBy = "Label2 Label9"}},
    ControlRow{"Label3",      Make<TLabel>, "GroupBox2",  160,  24,  35,  13, "Belanja"},
    ControlRow{"Label1",      Make<TLabel>, "GroupBox2",  160,  36,  29,  13, "Dapur"},
    ControlRow{"dapur",       Make<TEdit>,  "GroupBox2",  213,  24,  63,  21, "0", 1, {.LabeledBy = "Label3 Label1"}},
    ControlRow{"Label4",      Make<TLabel>, "GroupBox2",    8,  56,  21,  13, "PLN"},
    ControlRow{"pln",         Make<TEdit>,  "GroupBox2",   93,  56,  63,  21, "0", 2, {.LabeledBy = "Label4"}},
    ControlRow{"Label5",      Make<TLabel>, "GroupBox2",  160,  56,  23,  13, "PAM"},
    ControlRow{"pam",         Make<TEdit>,  "GroupBox2",  213,  56,  63,  21, "0", 3, {.LabeledBy = "Label5"}},
    ControlRow{"Label6",      Make<TLabel>, "GroupBox2",    8,  88,  71,  13, "Telephone/HP"},
    ControlRow{"phone",       Make<TEdit>,  "GroupBox2",   93,  88,  63,  21, "0", 4, {.LabeledBy = "Label6"}},
    ControlRow{"Label7",      Make<TLabel>, "GroupBox2",  160,  88,  49,  13, "SPP Anak"},
    ControlRow{"spp",         Make<TEdit>,  "GroupBox2",  213,  88,  63,  21, "0", 5, {.LabeledBy = "Label7"}},
    ControlRow{"Label8",      Make<TLabel>, "GroupBox2",    8, 120,  39,  13, "Lain-lain"},
    ControlRow{"lain",        Make<TEdit>,  "GroupBox2",   93, 120,  63,  21, "0", 6, {.LabeledBy = "Label8"}},

    ControlRow{"Label10",     Make<TLabel>, "GroupBox3",    8,  24, 141,  13, "Harga Emas 1 gram - 24 karat"},
    ControlRow{"emas",        Make<TEdit>,  "GroupBox3",  213,  24,  63,  21, "0", 0, {.LabeledBy = "Label10"}},
    ControlRow{"Label11",     Make<TLabel>, "GroupBox3",    8,  52, 177,  13, "Nisab Zakat [harga 94 gr emas murni]"},
    ControlRow{"nisab",       Make<TEdit>,  "GroupBox3",  213,  52,  63,  21, "0", 1, {.ReadOnly = true, .LabeledBy = "Label11"}},

    ControlRow{"Label16",     Make<TLabel>, "GroupBox4",   15,  24, 110,  13, "Penghasilan per Tahun"},
    ControlRow{"inYear",      Make<TEdit>,  "GroupBox4",  156,  24, 121,  21, "", 0, {.LabeledBy = "Label16"}},
    ControlRow{"Label17",     Make<TLabel>, "GroupBox4",   15,  56, 112,  13, "Pengeluaran per Tahun"},
    ControlRow{"outYear",     Make<TEdit>,  "GroupBox4",  156,  56, 121,  21, "", 1, {.LabeledBy = "Label17"}},
    ControlRow{"Label18",     Make<TLabel>, "GroupBox4",   15,  88, 132,  13, "Sisa pendapatan per Tahun"},
    ControlRow{"sisa",        Make<TEdit>,  "GroupBox4",  156,  88, 121,  21, "", 2, {.LabeledBy = "Label18"}},
    ControlRow{"Label12",     Make<TLabel>, "GroupBox4",   15, 120, 131,  13, "Wajib Zakatkah Anda?", kNoTabOrder, {.Font = &kBoldFont}},
    ControlRow{"wajib",       Make<TLabel>, "GroupBox4",  156, 120,   3,  13, "", kNoTabOrder, {.Live = true}},
    ControlRow{"Label14",     Make<TLabel>, "GroupBox4",   15, 144, 104,  13, "Zakat Anda per Bulan", kNoTabOrder, {.Color = TextColor::Blue}},
    ControlRow{"zakatMonth",  Make<TEdit>,  "GroupBox4",  156, 144, 121,  21, "0", 3, {.LabeledBy = "Label14", .Live = true}},
    ControlRow{"Label15",     Make<TLabel>, "GroupBox4",   15, 176, 108,  13, "Zakat Anda per Tahun", kNoTabOrder, {.Color = TextColor::Blue}},
    ControlRow{"zakatYear",   Make<TEdit>,  "GroupBox4",  156, 176, 121,  21, "0", 4, {.LabeledBy = "Label15", .Live = true}},
};
// clang-format on

}  // namespace

// Members are bound in their declaration order in the header, each by its kLayout name, after the
// TForm base has built every control in the table.
TForm1::TForm1()
    : TForm(kForm1, kLayout),
      inMonth(Find<TEdit>("inMonth")),
      transport(Find<TEdit>("transport")),
      dapur(Find<TEdit>("dapur")),
      pln(Find<TEdit>("pln")),
      pam(Find<TEdit>("pam")),
      phone(Find<TEdit>("phone")),
      spp(Find<TEdit>("spp")),
      lain(Find<TEdit>("lain")),
      emas(Find<TEdit>("emas")),
      nisab(Find<TEdit>("nisab")),
      inYear(Find<TEdit>("inYear")),
      outYear(Find<TEdit>("outYear")),
      sisa(Find<TEdit>("sisa")),
      wajib(Find<TLabel>("wajib")),
      zakatMonth(Find<TEdit>("zakatMonth")),
      zakatYear(Find<TEdit>("zakatYear")),
      hitungButton(Find<TButton>("hitungButton")),
      Button1(Find<TButton>("Button1")),
      Button2(Find<TButton>("Button2")),
      EnterAsTab1(Find<TEnterAsTab>("EnterAsTab1")) {
    // emas has two handlers: leaving it commits the price, and a change forgets the nisab only
    // when emas did not have the focus.
    emas.OnExit = [this] { emasExit(); };
    emas.OnChange = [this] { emasChange(); };
    hitungButton.OnClick = [this] { hitungButtonClick(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
}

void TForm1::emasExit() {
    CommitGoldPrice(*this);
}

void TForm1::emasChange() {
    // Typed while it has the focus: the commit follows when the focus leaves it.
    if (ActiveControl() != &emas) {
        // Such a change is not followed by an exit of emas, so no commit will come; the nisab
        // derived from the old price is dropped at once instead.
        ForgetNisab(*this);
    }
}

// Calculate receives the whole form; the worksheet code then reads the inputs and writes the
// results through FieldText and SetFieldText.
void TForm1::hitungButtonClick() {
    Calculate(*this);
}

void TForm1::Button1Click() {
    // ResetWorksheet likewise works through the view's overrides rather than through the controls.
    ResetWorksheet(*this);
}

void TForm1::Button2Click() {
    // Shown with Show rather than modally, so the main window stays usable while the About box is
    // open.
    if (AboutBox != nullptr) {
        AboutBox->Show();
    }
}

// Every Field except wajib maps to exactly one edit. For wajib, or for a value outside the listed
// cases, control leaves the switch and reaches the throw.
toolkit::TEdit& TForm1::EditOf(Field field) const {
    switch (field) {
        case Field::inMonth:
            return inMonth;
        case Field::transport:
            return transport;
        case Field::dapur:
            return dapur;
        case Field::pln:
            return pln;
        case Field::pam:
            return pam;
        case Field::phone:
            return phone;
        case Field::spp:
            return spp;
        case Field::lain:
            return lain;
        case Field::emas:
            return emas;
        case Field::nisab:
            return nisab;
        case Field::inYear:
            return inYear;
        case Field::outYear:
            return outYear;
        case Field::sisa:
            return sisa;
        case Field::zakatMonth:
            return zakatMonth;
        case Field::zakatYear:
            return zakatYear;
        case Field::wajib:
            break;
    }
    // Callers must route wajib elsewhere first, as FieldText and SetFieldText do.
    throw EInvalidOperation("The verdict is a label, not an edit box");
}

std::string TForm1::FieldText(Field field) const {
    // The verdict is a label, so its text is its caption; the check must come before EditOf, which
    // would throw.
    if (field == Field::wajib) {
        return wajib.Caption();
    }
    return EditOf(field).Text();
}

void TForm1::SetFieldText(Field field, std::string_view text) {
    // The verdict is written to the caption and returns early; every other field goes to its edit
    // box.
    if (field == Field::wajib) {
        wajib.SetCaption(text);
        return;
    }
    EditOf(field).SetText(text);
}

// Only four controls can be focus targets; a value outside those cases falls through and the focus
// stays where it is.
void TForm1::MoveFocus(FocusTarget target) {
    switch (target) {
        case FocusTarget::inMonth:
            FocusControl(inMonth);
            return;
        case FocusTarget::transport:
            FocusControl(transport);
            return;
        case FocusTarget::emas:
            FocusControl(emas);
            return;
        case FocusTarget::hitungButton:
            FocusControl(hitungButton);
            return;
    }
}

// Forwards to the toolkit's warning box so the worksheet code needs no toolkit dependency of its
// own.
void TForm1::ShowWarning(std::string_view message) {
    ShowWarningBox(message);
}

}  // namespace kalvora
