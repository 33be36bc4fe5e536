#pragma once

// The Windows API as every source of the program includes it: windows.h without its rarely used
// parts and without the min and max macros, which would break std::min and std::max. Headers
// that build on windows.h (shellapi.h, objbase.h, ...) come after this one.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX  // libstdc++ for MinGW defines it already
#define NOMINMAX
#endif
#include <windows.h>
