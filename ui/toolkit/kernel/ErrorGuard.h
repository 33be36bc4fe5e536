#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace kalvora::toolkit {

// Shows the message of an error that escaped an event handler.
using ErrorReporter = std::function<void(const std::string& message)>;

// Replaces the error report; returns the previous one. The application installs the error report
// box (InstallToolkitServices); the layer's own tests record instead. Until one is installed,
// errors go to standard error.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// Shows the error that is being handled (from std::current_exception) in the error report.
void ReportError(std::exception_ptr error);

// Runs an event handler under the application's error guard: any exception that escapes it ends
// the handler there and is shown by the error report; the program goes on. Returns false when
// an error was reported. (A template: this wraps every key press, so no std::function.)
template <class Handler>
bool RunGuarded(Handler&& handler) {
    std::exception_ptr error;
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        error = std::current_exception();
    }
    // Reported outside the catch block: the report runs a nested event loop.
    ReportError(error);
    return false;
}

}  // namespace kalvora::toolkit
