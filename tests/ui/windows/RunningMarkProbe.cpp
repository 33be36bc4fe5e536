// running_mark_probe: exits 0 while a Kalvora holds the running mark that the setup looks for
// (cli/RunningMark.cpp), 1 when none does.
#include "base/WindowsApi.h"

#include <string>

#include "cli/Identity.h"

int main() {
    const std::string name = "Local\\" + std::string(kalvora::kApplicationId);
    const HANDLE mark = OpenMutexA(SYNCHRONIZE, FALSE, name.c_str());
    if (mark == nullptr) {
        return 1;
    }
    CloseHandle(mark);
    return 0;
}
