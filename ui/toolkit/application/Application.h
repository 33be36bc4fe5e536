#pragma once

#include <QApplication>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/toolkit/accessible/GtkBridge.h"
#include "ui/toolkit/kernel/Form.h"
#include "ui/toolkit/window/ShowCommand.h"

namespace kalvora::toolkit {

// Puts the layer's services in place: the accessible interfaces of our controls, the error
// report box behind the error guard, and the dialog font as the application's default. Call once a
// QApplication exists, before the first window is built; TApplication does. Later calls do nothing.
void InstallToolkitServices();

// The first showing of the main window under a show command.
void ShowMainWindow(TForm& form, ShowCommand command);

// The application object: owns the windows and runs the event loop until the main window closes.
// Its windows are laid out left to right, whatever Qt's -reverse asks.
class TApplication {
  public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void SetTitle(std::string_view title);
    void SetIcon(const QIcon& icon);

    // Creates a window, owned by the application. The first window created is the main window.
    template <class T, class... Args>
    T& CreateForm(Args&&... args) {
        auto form = std::make_unique<T>(std::forward<Args>(args)...);
        T& created = *form;
        if (forms_.empty()) {
            created.SetMainForm(true);
        }
        forms_.push_back(std::move(form));
        return created;
    }
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main window under the show command and runs the event loop until the main
    // window closes; then destroys the windows. Returns the process exit code, 0.
    int Run(ShowCommand command);

  private:
    GtkBridgeOffWhileQtStarts gtkBridgeOff_;  // one application on the accessibility bus
    QApplication qtApplication_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

}  // namespace kalvora::toolkit
