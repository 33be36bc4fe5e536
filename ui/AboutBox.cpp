/*
 * Builds the About dialog from a fixed layout table and wires its two handlers: OK closes the
 * form, and a click on the contact-address label hands a mailto URL to a replaceable URL opener.
 * The opener lives in a function-local static that starts as the system-shell opener. SetUrlOpener
 * swaps it in place and returns the previous one, so a caller can put it back later.
 */
#include "ui/AboutBox.h"

#include <QUrl>
#include <array>
#include <utility>

#include "cli/Identity.h"
#include "ui/desktop/ProgramIcon.h"
#include "ui/desktop/SystemShell.h"
#include "ui/toolkit/appearance/Fonts.h"
#include "ui/toolkit/controls/Image.h"
#include "ui/toolkit/controls/Panel.h"

namespace kalvora {

using namespace toolkit;

// Starts null; Form1's About button does nothing while it is still null.
TAboutBox* AboutBox = nullptr;

namespace {

// One constant serves as both the label's caption and the mail target, so the two cannot differ.
constexpr std::string_view kContactAddress = KALVORA_CONTACT_ADDRESS;

// The dialog's font families, underlined, so that together with the blue colour and hand cursor in
// the layout the address reads as a link.
constexpr FontChoice kLinkFont{
    .Families = kDialogFont.Families, .PixelHeight = 11, .Underline = true};

// A fixed 195 x 164 client area with a dialog border, centred on the screen.
constexpr FormProperties kAboutBox{.Name = "AboutBox",
                                   .Caption = "About Kalvora",
                                   .ClientWidth = 195,
                                   .ClientHeight = 164,
                                   .BorderStyle = BorderStyle::Dialog,
                                   .Position = FormPosition::ScreenCenter,
                                   .Font = &kDialogFont};

// clang-format off
constexpr std::array kLayout = {
    // Name            Kind             Parent    Left Top Width Height Caption             Tab
    ControlRow{"Panel1",      Make<TPanel>,  "",          8,   8, 177, 113, "",                0,
               {.BevelOuter = Bevel::Lowered, .BevelInner = Bevel::Raised}},
    ControlRow{"OKButton",    Make<TButton>, "",        112, 132,  75,  25, "OK",              1,
               {.Default = true, .ModalResult = 1}},
    ControlRow{"ProgramIcon", Make<TImage>,  "Panel1",    8,   8,  33,  33, "", kNoTabOrder, {.Picture = &ProgramPicture32}},
    ControlRow{"ProductName", Make<TLabel>,  "Panel1",   48,   7,   0,  13, "Kalvora"},
    ControlRow{"Version",     Make<TLabel>,  "Panel1",   48,  28,  53,  13, "Version " KALVORA_VERSION},
    ControlRow{"Comments",    Make<TLabel>,  "Panel1",    8,  48,  55,  13, "Comments?", kNoTabOrder, {.WordWrap = true}},
    ControlRow{"Copyright",   Make<TLabel>,  "Panel1",    8,  64,   0,  13, kContactAddress, kNoTabOrder,
               {.Font = &kLinkFont, .Color = TextColor::Blue, .HandCursor = true}},
    ControlRow{"Label1",      Make<TLabel>,  "Panel1",   96,  93,  76,  13, "Sya'ban 1421 H"},
};
// clang-format on

UrlOpener& CurrentUrlOpener() {
    // A static local is initialised on first use, so the default exists before any SetUrlOpener
    // call or click, whatever the order of start-up.
    static UrlOpener opener = &OpenWithSystemShell;
    return opener;
}

}  // namespace

std::string_view ContactAddress() {
    return kContactAddress;
}

UrlOpener SetUrlOpener(UrlOpener opener) {
    // std::exchange stores the new opener and returns the old one. For example, a test installs a
    // recorder and later passes the returned opener back to restore the shell.
    return std::exchange(CurrentUrlOpener(), std::move(opener));
}

// Find looks controls up by the names in kLayout after the TForm base has built them, so a row
// renamed there must be renamed here too.
TAboutBox::TAboutBox()
    : TForm(kAboutBox, kLayout),
      OKButton(Find<TButton>("OKButton")),
      Copyright(Find<TLabel>("Copyright")) {
    // The handlers capture this, so they are only valid while the form exists.
    OKButton.OnClick = [this] { OKButtonClick(); };
    Copyright.OnClick = [this] { CopyrightClick(); };
}

void TAboutBox::OKButtonClick() {
    Close();
}

void TAboutBox::CopyrightClick() {
    // The address is a fixed text of the program; encode it as a URL all the same.
    const QUrl url(QStringLiteral("mailto:") +
                   QString::fromUtf8(kContactAddress.data(), kContactAddress.size()));
    // The FullyEncoded form percent-encodes any character not allowed in a URL before the string
    // goes to whichever opener is installed.
    CurrentUrlOpener()(url.toString(QUrl::FullyEncoded).toStdString());
}

}  // namespace kalvora
