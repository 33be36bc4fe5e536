#pragma once

namespace kalvora {

// Qt cannot start without a window system (no display, or a -platform that cannot run here): it
// then writes several lines of its own and aborts with a core dump. While a WindowSystemStart
// lives, Qt's messages are held back, and a fatal one ends the program instead with one line on
// standard error and exit status 1: that no display could be opened, or that no window system of
// the name asked for (-platform, QT_QPA_PLATFORM) is installed. Create it just before the
// QApplication and call Started once that exists: the held messages then go out as usual. A window
// system that starts without a screen (Qt's linuxfb without a framebuffer), where showing a window
// would abort, ends the program the same way.
class WindowSystemStart {
  public:
    // argv as Qt will be given it, for the window system it asks for.
    WindowSystemStart(int argc, const char* const* argv);
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;

    // Ends the watch and passes the held messages on; ends the program when there is no screen.
    void Started();

  private:
    // Ends the watch and passes the held messages on, or drops them; later calls do nothing.
    static void EndWatch(bool passOnHeld);
};

}  // namespace kalvora
