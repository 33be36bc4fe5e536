/*
 * Holds the replaceable error reporter in a function-local static, printing to standard error by
 * default, and turns an exception pointer into a message for it.
 */
#include "ui/toolkit/kernel/ErrorGuard.h"

#include <cstdio>
#include <exception>
#include <utility>

namespace kalvora::toolkit {

namespace {

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter = [](const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
    };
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
        // Exceptions not derived from std::exception have no text to show.
        message = "Unknown error";
    }
    CurrentReporter()(message);
}

}  // namespace kalvora::toolkit
