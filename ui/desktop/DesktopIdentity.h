#pragma once

namespace kalvora {

// Tells Qt the program's name, version and desktop entry (the application id), so that the
// desktop can match the running windows to the menu entry: the window class on X11, the app id
// on Wayland. Call it once the application object exists.
void DeclareDesktopIdentity();

}  // namespace kalvora
