/*
 * Recording controls append each dialog-key offer to a shared log and, when Acts is set, claim it;
 * a recording container otherwise passes it to its children. AttachRecorders and RecordFocusEvents
 * wire a form's controls to logs owned by the test, which must outlive the form's handlers.
 * RecordedErrors swaps the error reporter for its lifetime, and ToolkitTest checks for leftover
 * windows after the fixture's forms are gone.
 */
#include "tests/ui/toolkit/TestForms.h"

#include "tests/ui/support/NoWindowLeft.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "ui/toolkit/kernel/RoutedWidget.h"

namespace kalvora::toolkit::testing {

// The stream goes back to decimal after KeyData, so later output is not printed in hex.
void PrintTo(const Offer& offer, std::ostream* out) {
    *out << "{" << offer.Control << ", key " << offer.KeyCode << ", data 0x" << std::hex
         << offer.KeyData << std::dec << "}";
}

// Result 1 marks the notification handled; the return value tells a container whether to pass it
// on.
bool OfferRecorder::Record(const TControl& self, DialogKeyNotification& notification) {
    if (Log != nullptr) {
        Log->push_back({self.Name(), notification.KeyCode, notification.KeyData});
    }
    if (Acts) {
        notification.Result = 1;
    }
    return Acts;
}

void RecordingGraphic::DialogKey(DialogKeyNotification& notification) {
    Record(*this, notification);
}

QWidget* RecordingGraphic::CreateWidget(QWidget* parentWidget, const ControlRow&) {
    return new QWidget(parentWidget);
}

// Only an offer this container did not take goes on to the base class.
void RecordingContainer::DialogKey(DialogKeyNotification& notification) {
    if (!Record(*this, notification)) {
        TWinControl::DialogKey(notification);
    }
}

QWidget* RecordingContainer::CreateWidget(QWidget* parentWidget, const ControlRow&) {
    return new Routed<QWidget>(*this, parentWidget);
}

void AttachRecorders(TForm& form, OfferLog& log) {
    for (const auto& control : form.Controls()) {
        // Controls that are not recorders are skipped.
        if (auto* recorder = dynamic_cast<OfferRecorder*>(control.get())) {
            recorder->Log = &log;
        }
    }
}

OfferRecorder& RecorderOf(TForm& form, std::string_view name) {
    // A dynamic_cast to a reference throws std::bad_cast when the named control is not a recorder.
    return dynamic_cast<OfferRecorder&>(form.Find<TControl>(name));
}

void RecordFocusEvents(TForm& form, std::vector<std::string>& log) {
    for (const auto& control : form.Controls()) {
        if (auto* windowed = dynamic_cast<TWinControl*>(control.get())) {
            const std::string name = windowed->Name();
            // The name is copied into each handler; log is held by reference.
            windowed->OnExit = [&log, name] { log.push_back("exit " + name); };
            windowed->OnEnter = [&log, name] { log.push_back("enter " + name); };
        }
    }
}

// SetErrorReporter returns the reporter it replaces, kept for the destructor. messages_ is
// declared before previous_, so it already exists when the lambda capturing this is installed.
RecordedErrors::RecordedErrors()
    : previous_(
          SetErrorReporter([this](const std::string& message) { messages_.push_back(message); })) {}

RecordedErrors::~RecordedErrors() {
    SetErrorReporter(std::move(previous_));
}

::testing::AssertionResult ShowAndActivate(TForm& form) {
    form.Show();
    // Fails with the form's name when the window never becomes active.
    if (!QTest::qWaitForWindowActive(form.Widget())) {
        return ::testing::AssertionFailure() << form.Name() << " never became active";
    }
    return ::testing::AssertionSuccess();
}

void PressKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    // ASSERT returns from this function, so no key is sent without a target.
    ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
    const auto qtKey = static_cast<Qt::Key>(key);
    // Cancel and Execute go through sendKeyEvent with empty text.
    if (qtKey == Qt::Key_Cancel || qtKey == Qt::Key_Execute) {
        // Keys without a character, which QTest::keyClick cannot name.
        QTest::sendKeyEvent(QTest::Click, target, qtKey, QString(), modifiers);
        return;
    }
    QTest::keyClick(target, qtKey, modifiers);
}

std::string FocusedName() {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName().toStdString() : "(none)";
}

// Runs after the derived fixture's members, its forms included, have been destroyed.
ToolkitTest::~ToolkitTest() {
    kalvora::testing::ExpectNoTopLevelWindowLeft();
}

}  // namespace kalvora::toolkit::testing
