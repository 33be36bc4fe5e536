/*
 * Keeps the process-wide title in a function-local static. Wraps QApplication, passes the settings
 * watcher's notices on to OnSettingsChange, and destroys the forms once the event loop ends.
 */
#include "ui/toolkit/Application.h"

namespace kalvora::toolkit {

namespace {
std::string& Title() {
    // Created on first use, so the title can be set before any TApplication exists.
    static std::string title;
    return title;
}
}  // namespace

const std::string& ApplicationTitle() {
    return Title();
}

void SetApplicationTitle(std::string_view title) {
    Title() = title;
}

TApplication::TApplication(int& argc, char** argv)
    : qtApplication_(argc, argv), settingsWatcher_([this] {
          // Checked at each notice, so OnSettingsChange may be empty or assigned after
          // construction.
          if (OnSettingsChange) {
              OnSettingsChange();
          }
      }) {
    // Only closing the main window ends the program, whatever other window is still open.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    forms_.clear();
}

void TApplication::SetTitle(std::string_view title) {
    SetApplicationTitle(title);
}

void TApplication::SetIcon(const QIcon& icon) {
    QApplication::setWindowIcon(icon);
}

int TApplication::Run(ShowCommand command) {
    if (TForm* main = MainForm()) {
        ShowMainWindow(*main, command);
    }
    // The value exec returns is dropped, and Run always answers 0.
    QApplication::exec();
    // Forms and their widgets go while QApplication still exists.
    forms_.clear();
    return 0;
}

}  // namespace kalvora::toolkit
