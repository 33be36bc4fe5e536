/*
 * Keeps the replaceable error reporter and turns a caught exception into the message handed to it.
 */
#include "ui/toolkit/ErrorGuard.h"

#include <exception>
#include <utility>

#include "ui/toolkit/ErrorReport.h"

namespace kalvora::toolkit {

namespace {

ErrorReporter& CurrentReporter() {
    // Until it is replaced, the reporter shows the error report box.
    static ErrorReporter reporter = [](const std::string& message) { ShowErrorReport(message); };
    return reporter;
}

}  // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    return std::exchange(CurrentReporter(), std::move(reporter));
}

void ReportError(std::exception_ptr error) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        message = exception.what();
    } catch (...) {
        // A thrown non-std value, such as an int, is reported as "Unknown error".
        message = "Unknown error";
    }
    CurrentReporter()(message);
}

}  // namespace kalvora::toolkit
