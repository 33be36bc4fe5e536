#include "ui/SystemShell.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // libstdc++ for MinGW defines it already
#define NOMINMAX
#endif
#include <windows.h>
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
