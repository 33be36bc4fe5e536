#pragma once

namespace kalvora::batch {

// On Windows, when the console twin (kalvora.com) started the program: the user's interruption
// that the twin passes on (Ctrl+C, Ctrl+Break, the console's close) removes a payroll's
// temporary output and ends the program with the status of an interrupted console program
// (STATUS_CONTROL_C_EXIT), whatever it is doing. Call once, at start. Elsewhere, and when the
// program was started otherwise, nothing: signals end a POSIX program (TemporaryFile.h).
void EndOnConsoleInterrupt();

}  // namespace kalvora::batch
