#pragma once

#include <QByteArray>
#include <optional>

namespace kalvora::toolkit {

// Keeps GTK's accessibility bridge off while Qt starts. On GTK desktops (GNOME, Xfce, ...) Qt
// loads its GTK platform theme, which initializes GTK; GTK's bridge would register the process
// on the accessibility bus a second time, as an application without windows, and a screen
// reader would list the program twice. Qt's own bridge serves the program's windows.
// From construction (before the QApplication) until Release (once the QApplication exists)
// NO_AT_BRIDGE=1 is in the environment; Release puts the variable back as it was, so that the
// programs started later (the mail program) inherit the user's environment.
class GtkBridgeOffWhileQtStarts {
  public:
    GtkBridgeOffWhileQtStarts();
    ~GtkBridgeOffWhileQtStarts() { Release(); }
    GtkBridgeOffWhileQtStarts(const GtkBridgeOffWhileQtStarts&) = delete;
    GtkBridgeOffWhileQtStarts& operator=(const GtkBridgeOffWhileQtStarts&) = delete;

    void Release();

  private:
    bool held_ = false;
    std::optional<QByteArray> previous_;
};

}  // namespace kalvora::toolkit
