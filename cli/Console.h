#pragma once

namespace kalvora {

// A program of the Windows GUI subsystem starts without a console, so its output would go
// nowhere when it is started from a command prompt: this attaches it to that prompt's console.
// Output redirected to a file or a pipe already has its handle and is left alone. Does nothing
// elsewhere, and nothing when there is no console to reach.
void ReachTheConsole();

}  // namespace kalvora
