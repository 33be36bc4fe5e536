// The error report on Windows is the system's own message box (MessageBoxW): the stop icon, the
// system's OK button and sound, the text as the system lays it out. Being a native modal loop, it
// does not know Qt's windows; the rules of the report's modality are kept here: the program's
// other windows are disabled while it is shown, and the window that was active before is active
// again afterwards, with its focus where it was.
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "ui/toolkit/boxes/ErrorReport.h"
#include "ui/toolkit/boxes/MessageText.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"
#include "ui/toolkit/kernel/InputRouting.h"
#include "ui/toolkit/kernel/QtText.h"

#include "base/WindowsApi.h"

namespace kalvora::toolkit {

namespace {

// Disables the visible, enabled top-level windows of this thread besides `owner` (which the box
// disables and enables itself) while it lives, and enables them again afterwards.
class OtherWindowsDisabled {
  public:
    explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM context) -> BOOL {
                auto& self = *reinterpret_cast<OtherWindowsDisabled*>(context);
                if (window != self.owner_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
                    self.disabled_.push_back(window);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
        for (HWND window : disabled_) {
            EnableWindow(window, FALSE);
        }
    }
    ~OtherWindowsDisabled() {
        for (HWND window : disabled_) {
            EnableWindow(window, TRUE);
        }
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

  private:
    HWND owner_;
    std::vector<HWND> disabled_;
};

std::wstring ToWide(const QString& text) {
    return text.toStdWString();
}

}  // namespace

void ShowErrorReport(std::string_view message) {
    CancelPendingMousePress();
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    // Owned by the active window, so that it stands on that window's screen, in front of it.
    HWND owner =
        previouslyActive != nullptr ? reinterpret_cast<HWND>(previouslyActive->winId()) : nullptr;
    const std::wstring text = ToWide(MessageBoxText(ToQString(ErrorReportText(message))));
    const std::wstring caption = ToWide(ToQString(ApplicationTitle()));
    {
        const OtherWindowsDisabled disabled(owner);
        MessageBoxW(owner, text.c_str(), caption.c_str(),
                    MB_OK | MB_ICONERROR | (owner == nullptr ? MB_TASKMODAL : MB_APPLMODAL));
    }
    if (previouslyActive != nullptr && previouslyActive->isVisible()) {
        previouslyActive->activateWindow();
    }
}

}  // namespace kalvora::toolkit
