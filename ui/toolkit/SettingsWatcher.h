#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace kalvora::toolkit {

// Calls back when the desktop announces changed regional settings. On Windows Qt raises a locale
// change on the application object for that (for WM_SETTINGCHANGE); every widget then gets one
// too, so only the application's own event counts. On Linux GNOME and Plasma announce a change of
// their Formats setting in their own way (DesktopFormats.h).
class SettingsWatcher : public QObject {
  public:
    explicit SettingsWatcher(std::function<void()> onChange);
    ~SettingsWatcher() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Changed();

    std::function<void()> onChange_;
    std::unique_ptr<QObject> desktopFormats_;
};

}  // namespace kalvora::toolkit
