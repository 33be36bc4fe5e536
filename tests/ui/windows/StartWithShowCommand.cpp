// start_with_show_command N SHORTCUT.lnk: starts the target of a shortcut with the show command
// N in its start-up information, as the shell does for a shortcut set to run minimized (7) or
// maximized (3); wine's "start /min" passes 2 instead. Exits 0 once the program is started, 1
// when the shortcut or the program cannot be used.
#include "base/WindowsApi.h"
// windows.h first: the shell's headers build on it.
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The program and the working folder that a shortcut names; empty when it cannot be read.
struct Target {
    std::wstring Program;
    std::wstring Folder;
};

Target TargetOf(const wchar_t* shortcut) {
    Target target;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return target;
    }
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(shortcut, STGM_READ))) {
            wchar_t path[MAX_PATH] = {};
            if (SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH))) {
                target.Program = path;
            }
            wchar_t folder[MAX_PATH] = {};
            if (SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH))) {
                target.Folder = folder;
            }
        }
        file->Release();
    }
    link->Release();
    return target;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) {
        std::fputs("usage: start_with_show_command N SHORTCUT.lnk\n", stderr);
        return 1;
    }
    const WORD showCommand = static_cast<WORD>(std::wcstol(arguments[1], nullptr, 10));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const Target target = TargetOf(arguments[2]);
    CoUninitialize();
    if (target.Program.empty()) {
        std::fputs("start_with_show_command: the shortcut names no program\n", stderr);
        return 1;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
    PROCESS_INFORMATION started{};
    std::wstring commandLine = L"\"" + target.Program + L"\"";
    if (!CreateProcessW(target.Program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, target.Folder.empty() ? nullptr : target.Folder.c_str(), &startup,
                        &started)) {
        std::fputs("start_with_show_command: the program cannot be started\n", stderr);
        return 1;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;
}
