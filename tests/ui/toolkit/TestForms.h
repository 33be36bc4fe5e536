#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/toolkit/kernel/Control.h"
#include "ui/toolkit/kernel/ErrorGuard.h"
#include "ui/toolkit/kernel/Form.h"
#include "ui/toolkit/kernel/Layout.h"

class QWidget;

// Helpers for the layer's own tests: controls that record what they are offered, a recording
// error reporter, and shortcuts for showing a form and pressing keys on the focused widget.
namespace kalvora::toolkit::testing {

// One dialog-key notification as a recording control saw it.
struct Offer {
    std::string Control;
    std::uint16_t KeyCode = 0;
    std::uint32_t KeyData = 0;
    bool operator==(const Offer&) const = default;
};
using OfferLog = std::vector<Offer>;
void PrintTo(const Offer& offer, std::ostream* out);

// Records every notification it is offered into Log; when Acts is set it also handles it.
struct OfferRecorder {
    OfferLog* Log = nullptr;
    bool Acts = false;

  protected:
    // Returns true when the notification is handled here.
    bool Record(const TControl& self, DialogKeyNotification& notification);
};

// A non-windowed control (drawn by its container) that records its offers.
class RecordingGraphic : public TGraphicControl, public OfferRecorder {
  public:
    void DialogKey(DialogKeyNotification& notification) override;

  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
};

// A windowed container that records its offers, then offers them on to its own children.
class RecordingContainer : public TWinControl, public OfferRecorder {
  public:
    void DialogKey(DialogKeyNotification& notification) override;

  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
};

// Points every recording control of form at log.
void AttachRecorders(TForm& form, OfferLog& log);
OfferRecorder& RecorderOf(TForm& form, std::string_view name);

// Appends "exit NAME" / "enter NAME" to log for every windowed control of form.
void RecordFocusEvents(TForm& form, std::vector<std::string>& log);

// Replaces the error report with a recorder for the lifetime of the object.
class RecordedErrors {
  public:
    RecordedErrors();
    ~RecordedErrors();
    RecordedErrors(const RecordedErrors&) = delete;
    RecordedErrors& operator=(const RecordedErrors&) = delete;
    const std::vector<std::string>& Messages() const { return messages_; }

  private:
    std::vector<std::string> messages_;
    ErrorReporter previous_;
};

// Shows the form and waits until it is the active window (the first activation runs then).
::testing::AssertionResult ShowAndActivate(TForm& form);

// Sends a key click to the widget that has the keyboard focus, as a user's key press would.
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Object name of the widget with the keyboard focus (our controls' names), or "(none)".
std::string FocusedName();

inline constexpr FormProperties kTestFormProperties{
    .Name = "TestForm", .Caption = "Test", .ClientWidth = 320, .ClientHeight = 240};

// Every window test leaves no top-level window behind, shown or hidden. Checked once the test's
// own forms, members of the derived fixture, are gone.
class ToolkitTest : public ::testing::Test {
  protected:
    ~ToolkitTest() override;
};

}  // namespace kalvora::toolkit::testing
