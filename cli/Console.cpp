/*
 * Attaches a windowless Windows program to its parent prompt's console, reopening only the
 * standard streams that started with no handle.
 */
#include "cli/Console.h"

#ifdef _WIN32
#include "base/WindowsApi.h"

#include <cstdio>
#endif

namespace kalvora {

void ReachTheConsole() {
#ifdef _WIN32
    const bool noOutput = GetStdHandle(STD_OUTPUT_HANDLE) == nullptr;
    const bool noErrors = GetStdHandle(STD_ERROR_HANDLE) == nullptr;
    // Without a parent console AttachConsole fails, and both streams stay as they were.
    if ((noOutput || noErrors) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (noOutput) {
            std::freopen("CONOUT$", "w", stdout);
        }
        if (noErrors) {
            std::freopen("CONOUT$", "w", stderr);
        }
    }
#endif
}

}  // namespace kalvora
