#include "ui/toolkit/ErrorGuard.h"

#include <exception>
#include <utility>

#include "ui/toolkit/ErrorReport.h"
#include "worksheet/Exception.h"

namespace kalvora::toolkit {

namespace {

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter = [](const std::string& message) { ShowErrorReport(message); };
    return reporter;
}

}  // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    return std::exchange(CurrentReporter(), std::move(reporter));
}

bool RunGuarded(const std::function<void()>& handler) {
    std::string message;
    try {
        handler();
        return true;
    } catch (const Exception& error) {
        message = error.Message();
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "Unknown error";
    }
    // Reported outside the catch block: the report runs a nested event loop.
    CurrentReporter()(message);
    return false;
}

}  // namespace kalvora::toolkit
