#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/toolkit/Form.h"
#include "ui/toolkit/SettingsWatcher.h"
#include "ui/toolkit/ShowCommand.h"

namespace kalvora::toolkit {

// The application's title: its taskbar text and the caption of the error report.
const std::string& ApplicationTitle();
void SetApplicationTitle(std::string_view title);

// The application object: owns the windows, runs the event loop until the main window closes,
// and tells the program when the desktop announces changed regional settings.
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

    // Runs when the desktop announces changed regional settings.
    std::function<void()> OnSettingsChange;

    // Shows the main window under the show command and runs the event loop until the main
    // window closes; then destroys the windows. Returns the process exit code, 0.
    int Run(ShowCommand command);

  private:
    QApplication qtApplication_;
    SettingsWatcher settingsWatcher_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

}  // namespace kalvora::toolkit
