#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace kalvora::toolkit {

class TControl;
class TForm;
class TWinControl;

// Says to assistive technology what the controls `shown` show, on behalf of the control `origin`
// that has the focus, without moving the focus: what a screen reader would otherwise not speak.
// The accessible room installs the means (InstallAnnouncer); until one is installed nothing is
// said.
using Announcer = std::function<void(QWidget& origin, const std::vector<QWidget*>& shown)>;

// Replaces the means of announcing; returns the previous one.
Announcer SetAnnouncer(Announcer announcer);

// What one window announces, each time once the event that caused it has been handled, and only
// while no modal box blocks the window (a box speaks for itself):
// - the live controls (ControlStyle::Live) that the program wrote, together, each once, in the
//   order of the layout table, when the focus is still on the control that had it at the first
//   write: a screen reader speaks a focus move as it is, and results written before it would be
//   an older message besides;
// - for a dialog (BorderStyle::Dialog), its captions when it becomes the active window, after
//   its focused control: a screen reader names a dialog and its focus, not the texts it shows.
class Announcements {
  public:
    explicit Announcements(TForm& form) : form_(form) {}

    void Written(TControl& control);
    void DialogActivated();

  private:
    void AnnounceWritten();
    void AnnounceCaptions();
    // The control that speaks for the window now, its focus; none while a modal box blocks it.
    TWinControl* Speaker() const;

    TForm& form_;
    std::vector<TControl*> written_;
    TWinControl* focusAtFirstWrite_ = nullptr;
};

}  // namespace kalvora::toolkit
