#pragma once

#include <functional>
#include <string>

namespace kalvora::toolkit {

// Shows the message of an error that escaped an event handler.
using ErrorReporter = std::function<void(const std::string& message)>;

// Replaces the error report (the layer's own tests record instead of showing a box); returns
// the previous one.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// Runs an event handler under the application's error guard: any exception that escapes it ends
// the handler there and is shown by the error report; the program goes on. Returns false when
// an error was reported.
bool RunGuarded(const std::function<void()>& handler);

}  // namespace kalvora::toolkit
