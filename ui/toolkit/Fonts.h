#pragma once

#include <QFont>

#include "ui/toolkit/Layout.h"

namespace kalvora::toolkit {

// The window font, 8 points at 96 dpi: the classic dialog face, then faces with the same
// metrics that a Linux desktop has.
inline constexpr FontChoice kDialogFont{
    .families = "MS Sans Serif,Microsoft Sans Serif,Liberation Sans,Arial,DejaVu Sans",
    .pixelHeight = 11};

QFont MakeFont(const FontChoice& choice);

}  // namespace kalvora::toolkit
