#pragma once

#ifdef _WIN32

#include <string>

#include "base/WindowsApi.h"

namespace kalvora {

// The event by which the console twin (kalvora.com) tells the program it started that the user
// interrupted it (Ctrl+C, Ctrl+Break, the console's close): kalvora.exe has no console of its
// own and never sees these. Named after the program's process, which the twin knows from
// starting it suspended.
inline std::wstring ConsoleInterruptEventName(DWORD processId) {
    return L"Local\\kalvora-console-interrupt-" + std::to_wstring(processId);
}

}  // namespace kalvora

#endif
