#include "ui/RunningMark.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // libstdc++ for MinGW defines it already
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "ui/Identity.h"
#endif

namespace kalvora {

void MarkAsRunning() {
#ifdef _WIN32
    // "Local\\" is the user's session; the setup looks for the same name. The handle stays
    // open until the process ends, which closes it.
    const std::string name = "Local\\" + std::string(kApplicationId);
    CreateMutexA(nullptr, FALSE, name.c_str());
#endif
}

}  // namespace kalvora
