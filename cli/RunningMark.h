#pragma once

namespace kalvora {

// Marks the process as a running Kalvora until it ends, so that Kalvora's setup and uninstaller
// can ask the user to close it first: on Windows a mutex named after the application id in the
// user's session; elsewhere nothing.
void MarkAsRunning();

}  // namespace kalvora
