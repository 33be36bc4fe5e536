// Watching the desktop's Formats setting on Linux. GNOME's settings service (dconf) announces
// every change on the session bus; Plasma's settings dialog rewrites its file without any
// announcement, so the file is watched too, and KConfig's announcement on the bus is taken as
// well for programs that write the file with it. Nothing is polled.

#include "regional/watch/DesktopFormatsWatcher.h"

#include <sys/stat.h>

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "regional/DesktopFormats.h"

namespace kalvora::regional {

namespace {

// A version of a file on disk, told apart without reading it: a rename over it gives another
// inode, an edit in place another time or size.
struct FileStamp {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    long long ModifiedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) {
        return {};
    }
    return {.Exists = true,
            .Device = status.st_dev,
            .Inode = status.st_ino,
            .Size = status.st_size,
            .ModifiedNs = status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec};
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
            plasmaFile_ = QString::fromStdString(PlasmaFormatsPath());
            plasmaStamp_ = StampOf(plasmaFile_);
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
        plasmaStamp_ = StampOf(plasmaFile_);
        onChange_();
    }

  private:
    // Every change in the watched folder arrives here, most of them to other programs' files:
    // only a new version of Plasma's file counts.
    void PlasmaFileTouched() {
        WatchPlasmaFile();
        const FileStamp stamp = StampOf(plasmaFile_);
        if (stamp != plasmaStamp_) {
            plasmaStamp_ = stamp;
            onChange_();
        }
    }

    // KConfig replaces the file by renaming a new one over it, which only a watch on its folder
    // sees; an edit in place only a watch on the file itself. The folder may not exist yet (a
    // fresh account has no ~/.config): then the nearest folder above it that exists is watched,
    // and the watch moves down as the folders appear.
    void WatchPlasmaFile() {
        QString folder = QFileInfo(plasmaFile_).absolutePath();
        while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot()) {
            folder = QFileInfo(folder).absolutePath();
        }
        if (folder != watchedFolder_) {
            if (!watchedFolder_.isEmpty()) {
                files_.removePath(watchedFolder_);
            }
            watchedFolder_ = files_.addPath(folder) ? folder : QString();
        }
        // A file replaced by a rename is a new file: its watch has to be set again.
        if (QFileInfo(plasmaFile_).isFile() && !files_.files().contains(plasmaFile_)) {
            files_.addPath(plasmaFile_);
        }
    }

    std::function<void()> onChange_;
    QFileSystemWatcher files_;
    QString plasmaFile_;
    QString watchedFolder_;
    FileStamp plasmaStamp_;  // as last seen
};

}  // namespace

std::unique_ptr<QObject> WatchDesktopFormats(std::function<void()> onChange) {
    const Desktop desktop = CurrentDesktop();
    if (desktop == Desktop::Other) {
        return nullptr;
    }
    return std::make_unique<DesktopFormatsWatcher>(desktop, std::move(onChange));
}

}  // namespace kalvora::regional

#include "DesktopFormatsWatcher.moc"
