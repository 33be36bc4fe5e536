#pragma once

#include <QFont>
#include <QStringList>
#include <QStringView>

#include "ui/toolkit/appearance/FontChoice.h"

namespace kalvora::toolkit {

// The window font, 8 points at 96 dpi: the classic dialog face, then faces with the same
// metrics that a Linux desktop has.
inline constexpr FontChoice kDialogFont{
    .Families = "MS Sans Serif,Microsoft Sans Serif,Liberation Sans,Arial,DejaVu Sans",
    .PixelHeight = 11};

// The families of a comma-separated list that are installed, in the list's order and spelt as
// `installed` (QFontDatabase::families()) spells them: names compare without regard to case, and
// a name also matches a listed family of that name from one of several foundries, "Name [foundry]".
// When none is installed, the whole list: the platform's substitution then picks the face, as it
// would have from the list.
QStringList ResolveFamilies(QStringView families, const QStringList& installed);

// The font a choice asks for, its families resolved against the installed ones once per list
// and process. Qt draws with the first installed family of a list either way, but each family
// before it that is not installed costs a search for fallback faces when the font is loaded.
QFont MakeFont(const FontChoice& choice);

// Makes the face of `choice` the application's default font. Every control sets its own font
// (FaceFontFor); the default serves the texts that a line edit lays out while it is made, before
// it takes its control's font. With Qt's default font there, the program would load a face and
// search for its fallback faces for nothing. Dialogs, menus and tool tips keep the fonts the
// platform gives them, so the message boxes and an edit's context menu look as they would
// without this.
void UseAsDefaultFont(const FontChoice& choice);

// The font to draw text in: font held to its own face when that face has every character of
// text, so that the platform needs no search for fallback faces to draw it; otherwise font as it
// is, falling back to other faces for the characters its own lacks. The glyphs are the same
// either way.
QFont FaceFontFor(const QFont& font, QStringView text);

}  // namespace kalvora::toolkit
