#pragma once

#include <QObject>
#include <functional>

namespace kalvora::toolkit {

// Calls back when the desktop announces changed regional settings. Qt raises a locale change on
// the application object for that (on Windows, for WM_SETTINGCHANGE); every widget then gets
// one too, so only the application's own event counts.
class SettingsWatcher : public QObject {
  public:
    explicit SettingsWatcher(std::function<void()> onChange);
    ~SettingsWatcher() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onChange_;
};

}  // namespace kalvora::toolkit
