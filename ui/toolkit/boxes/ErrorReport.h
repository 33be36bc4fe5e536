#pragma once

#include <string_view>

#include "base/ErrorReportText.h"

namespace kalvora::toolkit {

// Shows an error that escaped an event handler: a modal message box captioned with the
// application's title, with the stop icon and one OK button, showing ErrorReportText(message).
// Returns when it is dismissed.
void ShowErrorReport(std::string_view message);

}  // namespace kalvora::toolkit
