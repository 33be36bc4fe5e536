#include "cli/RunningMark.h"

#ifdef _WIN32
#include "base/WindowsApi.h"

#include <string>

#include "cli/Identity.h"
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
