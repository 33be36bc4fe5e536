#pragma once

#include <QIcon>

namespace kalvora {

// The program's 32 x 32 picture in 16 colors, as XPM data: the About box shows it.
const char* const* ProgramPicture32();

// The program's icon: the 32 x 32 and 16 x 16 pictures in 16 colors.
QIcon ProgramIcon();

}  // namespace kalvora
