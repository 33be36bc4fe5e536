/*
 * Opens a URL or a file by the system's "open". On Windows both go through ShellExecuteW, and a
 * file path is first given backslash separators. Elsewhere Qt's QDesktopServices opens a URL, and
 * a file path is turned into a "file:" URL first.
 */
#include "ui/desktop/SystemShell.h"

#ifdef _WIN32
#include "base/WindowsApi.h"
// windows.h first: shellapi.h builds on it.
#include <shellapi.h>
#endif

#include <QDesktopServices>
#include <QDir>
#include <QString>
#include <QUrl>

namespace kalvora {

namespace {

#ifdef _WIN32
void ShellOpen(const QString& target) {
    const std::wstring wide = target.toStdWString();
    // The wide copy is held in a local so that its buffer stays valid for the whole call.
    ShellExecuteW(GetActiveWindow(), L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
#endif

}  // namespace

void OpenWithSystemShell(const std::string& url) {
#ifdef _WIN32
    ShellOpen(QString::fromStdString(url));
#else
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
#endif
}

void OpenFileWithSystemShell(const std::string& path) {
#ifdef _WIN32
    ShellOpen(QDir::toNativeSeparators(QString::fromStdString(path)));
#else
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
#endif
}

}  // namespace kalvora
