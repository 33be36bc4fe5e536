#pragma once

#include <QIcon>

namespace kalvora {

// Resource path of the program's 32 x 32 picture.
inline constexpr const char* kProgramIcon32 = ":/icons/kalvora-32.png";

// The program's icon: the 32 x 32 and 16 x 16 pictures in 16 colors.
QIcon ProgramIcon();

}  // namespace kalvora
