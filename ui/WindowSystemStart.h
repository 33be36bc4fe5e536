#pragma once

#include <optional>

namespace kalvora {

// Qt cannot start without a window system (no display, or a -platform that cannot run here): it
// then writes several lines of its own and aborts with a core dump. While a WindowSystemStart
// lives, Qt's messages are held back, and a fatal one ends the program instead with one line on
// standard error and exit status 1. Create it just before the QApplication and call Started once
// that exists: the held messages then go out as usual.
//
// Some window systems start without a screen (Qt's linuxfb without a framebuffer), where showing
// a window would abort; Started reports that the same way.
class WindowSystemStart {
  public:
    WindowSystemStart();
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;

    // Ends the watch and passes the held messages on. When the window system has no screen,
    // drops them instead, writes the line and returns the exit status 1; otherwise returns
    // nothing.
    std::optional<int> Started();

  private:
    // Ends the watch and passes the held messages on, or drops them; later calls do nothing.
    static void EndWatch(bool passOnHeld);
};

}  // namespace kalvora
