/*
 * Waits on a thread of its own for the event the console twin signals. It then removes the
 * temporary output and ends the process at once, whatever the rest of the program is doing.
 */
#include "base/ConsoleInterruptEvent.h"
#include "base/WindowsApi.h"
#include "batch/ConsoleInterrupt.h"
#include "batch/TemporaryFile.h"

namespace kalvora::batch {

namespace {

DWORD WINAPI AwaitInterruption(LPVOID event) {
    WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
    RemoveTemporaryFileNow();
    ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

}  // namespace

void EndOnConsoleInterrupt() {
    // Only the twin makes the event, before the program runs.
    const HANDLE event =
        OpenEventW(SYNCHRONIZE, FALSE, ConsoleInterruptEventName(GetCurrentProcessId()).c_str());
    if (event == nullptr) {
        return;
    }
    const HANDLE thread = CreateThread(nullptr, 0, AwaitInterruption, event, 0, nullptr);
    if (thread != nullptr) {
        // The thread is never joined, and the event handle stays open for its wait.
        CloseHandle(thread);
    }
}

}  // namespace kalvora::batch
