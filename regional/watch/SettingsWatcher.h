#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <memory>

namespace kalvora::regional {

// The one watcher of the user's regional settings: whenever the desktop announces a change, the
// worksheet's separators are read again (ReloadNumberSeparators); texts already shown stay as
// they are. On Windows that is the settings broadcast, once per broadcast and before Qt handles
// it (SettingsBroadcast.h). On Linux GNOME and Plasma announce a change of their Formats
// setting in their own way (DesktopFormatsWatcher.h). Elsewhere Qt raises a locale change on the
// application object; every widget then gets one too, so only the application's own event
// counts. Create it once the QApplication exists.
class SettingsWatcher : public QObject {
  public:
    SettingsWatcher();
    ~SettingsWatcher() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::unique_ptr<QObject> desktopFormats_;
    std::unique_ptr<QAbstractNativeEventFilter> settingsBroadcast_;
};

}  // namespace kalvora::regional
