#include "ui/desktop/SystemShell.h"

#ifdef _WIN32
#include "base/WindowsApi.h"
// windows.h first: shellapi.h builds on it.
#include <shellapi.h>
#endif

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace kalvora {

void OpenWithSystemShell(const std::string& url) {
#ifdef _WIN32
    const std::wstring wide = QString::fromStdString(url).toStdWString();
    ShellExecuteW(GetActiveWindow(), L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
#else
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
#endif
}

}  // namespace kalvora
