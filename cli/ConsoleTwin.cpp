// kalvora.com, the console twin of kalvora.exe. A program of the Windows subsystem started from
// a command prompt runs detached from it: cmd.exe does not wait for it, so its exit status and
// the order of its output among the prompt's are lost. cmd.exe prefers kalvora.com to
// kalvora.exe when the user types "kalvora", and this twin is a console program: it starts
// kalvora.exe beside it with the same arguments and its own standard handles, waits for it, and
// exits with its exit status. The two end together: Ctrl+C, Ctrl+Break or closing the console
// ends the program too. kalvora.exe has no console of its own and never sees these: the twin
// ignores them for itself, tells the program (ConsoleInterruptEvent.h) and waits, so that the
// program removes a payroll's temporary output before it ends.
#include <string>

#include "base/ConsoleInterruptEvent.h"
#include "base/WindowsApi.h"

namespace {

// The command line without the name of this program, exactly as it was typed: the rules by
// which programs split it into arguments apply to the program started with it.
const wchar_t* ArgumentsOf(const wchar_t* commandLine) {
    const wchar_t* rest = commandLine;
    // The program name ends at the next quote when it starts quoted, else at a blank.
    if (*rest == L'"') {
        ++rest;
        while (*rest != L'\0' && *rest != L'"') {
            ++rest;
        }
        if (*rest == L'"') {
            ++rest;
        }
    } else {
        while (*rest != L'\0' && *rest != L' ' && *rest != L'\t') {
            ++rest;
        }
    }
    while (*rest == L' ' || *rest == L'\t') {
        ++rest;
    }
    return rest;
}

// kalvora.exe beside this program: its own path with the extension .exe.
std::wstring ProgramBeside() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t slash = path.find_last_of(L"\\/");
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) {
        path.resize(dot);
    }
    return path + L".exe";
}

// The exit status of a twin that could not start the program, as a shell has it for a command
// that cannot be run.
constexpr DWORD kCannotRun = 126;

// The program started, and the event that tells it of an interruption.
HANDLE startedProgram = nullptr;
HANDLE interruption = nullptr;

// How long the program may take to end after the console's close: the system ends the twin
// 5 s after that event reaches it.
constexpr DWORD kCloseWait = 4000;

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            SetEvent(interruption);
            return TRUE;  // the twin goes on waiting for the program, which now ends
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // The twin ends when this returns: the program first.
            SetEvent(interruption);
            WaitForSingleObject(startedProgram, kCloseWait);
            return TRUE;
        default:
            return FALSE;
    }
}

// A line on the standard error: on a console as it is, to a file or a pipe in UTF-8.
void WriteError(const std::wstring& line) {
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    if (WriteConsoleW(error, line.c_str(), static_cast<DWORD>(line.size()), &written, nullptr)) {
        return;
    }
    const int length = static_cast<int>(line.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, line.c_str(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), length, text.data(), bytes, nullptr, nullptr);
    WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int main() {
    const std::wstring program = ProgramBeside();
    std::wstring commandLine = L"\"" + program + L"\"";
    if (const wchar_t* arguments = ArgumentsOf(GetCommandLineW()); *arguments != L'\0') {
        commandLine += L' ';
        commandLine += arguments;
    }

    // The program gets this console's handles as its standard handles, so its output goes
    // where this program's would, in order.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);

    // Whoever started the twin may have asked for a show command: the program obeys it.
    STARTUPINFOW own{};
    own.cb = sizeof own;
    GetStartupInfoW(&own);
    if ((own.dwFlags & STARTF_USESHOWWINDOW) != 0) {
        startup.dwFlags |= STARTF_USESHOWWINDOW;
        startup.wShowWindow = own.wShowWindow;
    }

    // A job that ends the program when the twin ends, however it ends.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job != nullptr) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }

    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_SUSPENDED, nullptr, nullptr, &startup, &started)) {
        WriteError(L"kalvora: cannot start " + program + L"\r\n");
        return static_cast<int>(kCannotRun);
    }
    if (job != nullptr) {
        AssignProcessToJobObject(job, started.hProcess);
    }
    startedProgram = started.hProcess;
    interruption = CreateEventW(nullptr, TRUE, FALSE,
                                kalvora::ConsoleInterruptEventName(started.dwProcessId).c_str());
    if (interruption != nullptr) {
        SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    }
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);

    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = kCannotRun;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hProcess);
    return static_cast<int>(status);
}
