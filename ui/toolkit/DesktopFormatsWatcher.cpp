// Watching the desktop's Formats setting on Linux. GNOME's settings service (dconf) announces
// every change on the session bus; Plasma's settings dialog rewrites its file without any
// announcement, so the file is watched too, and KConfig's announcement on the bus is taken as
// well for programs that write the file with it. Nothing is polled.

#include <QDBusConnection>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QString>
#include <QStringList>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ui/toolkit/DesktopFormats.h"

namespace kalvora::toolkit {

namespace {

std::string FileText(const QString& path) {
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class DesktopFormatsWatcher : public QObject {
    Q_OBJECT

  public:
    DesktopFormatsWatcher(Desktop desktop, std::function<void()> onChange)
        : onChange_(std::move(onChange)) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (desktop == Desktop::Gnome && bus.isConnected()) {
            // dconf sends its notices from one object per database
            // (/ca/desrt/dconf/Writer/user, ...): any path, any sender.
            bus.connect(QString(), QString(), QStringLiteral("ca.desrt.dconf.Writer"),
                        QStringLiteral("Notify"), this,
                        SLOT(DconfNotified(QString, QStringList, QString)));
        }
        if (desktop == Desktop::Plasma) {
            if (bus.isConnected()) {
                // KConfig's path for the file "plasma-localerc": "/" and the file name with
                // every character other than a letter, a digit or "_" made "_".
                bus.connect(QString(), QStringLiteral("/plasma_localerc"),
                            QStringLiteral("org.kde.kconfig.notify"),
                            QStringLiteral("ConfigChanged"), this, SLOT(KConfigNotified()));
            }
            // KConfig replaces the file by renaming a new one over it, which only a watch on
            // the directory sees; an edit in place only a watch on the file itself.
            plasmaFile_ = QString::fromStdString(PlasmaFormatsPath());
            plasmaLocale_ = PlasmaNumericLocale(FileText(plasmaFile_));
            files_.addPath(QFileInfo(plasmaFile_).absolutePath());
            WatchPlasmaFile();
            connect(&files_, &QFileSystemWatcher::directoryChanged, this,
                    &DesktopFormatsWatcher::PlasmaFileTouched);
            connect(&files_, &QFileSystemWatcher::fileChanged, this,
                    &DesktopFormatsWatcher::PlasmaFileTouched);
        }
    }

  private Q_SLOTS:
    void DconfNotified(const QString& prefix, const QStringList& paths, const QString&) {
        std::vector<std::string> changed;
        for (const QString& path : paths) {
            changed.push_back(path.toStdString());
        }
        if (DconfChangeCovers(prefix.toStdString(), changed, kGnomeRegionPath)) {
            onChange_();
        }
    }

    void KConfigNotified() {
        plasmaLocale_ = PlasmaNumericLocale(FileText(plasmaFile_));
        onChange_();
    }

  private:
    // Every change in the settings directory arrives here, most of them to other programs'
    // files: only a different locale counts.
    void PlasmaFileTouched() {
        WatchPlasmaFile();
        std::string locale = PlasmaNumericLocale(FileText(plasmaFile_));
        if (locale != plasmaLocale_) {
            plasmaLocale_ = std::move(locale);
            onChange_();
        }
    }

    // A file replaced by a rename is a new file: its watch has to be set again.
    void WatchPlasmaFile() {
        if (QFileInfo::exists(plasmaFile_) && !files_.files().contains(plasmaFile_)) {
            files_.addPath(plasmaFile_);
        }
    }

    std::function<void()> onChange_;
    QFileSystemWatcher files_;
    QString plasmaFile_;
    std::string plasmaLocale_;  // as last read
};

}  // namespace

std::unique_ptr<QObject> WatchDesktopFormats(std::function<void()> onChange) {
    const Desktop desktop = CurrentDesktop();
    if (desktop == Desktop::Other) {
        return nullptr;
    }
    return std::make_unique<DesktopFormatsWatcher>(desktop, std::move(onChange));
}

}  // namespace kalvora::toolkit

#include "DesktopFormatsWatcher.moc"
