#pragma once

#include <string>
#include <string_view>

namespace kalvora::toolkit {

// The text the error report shows: the message, with a full stop added when its last character
// comes after "." in the character set (so a letter or digit gains one; ".", ")", "'", "!" and
// a space do not).
std::string ErrorReportText(std::string_view message);

// Shows an error that escaped an event handler: a modal message box captioned with the
// application's title, with the stop icon and one OK button. Returns when it is dismissed.
void ShowErrorReport(std::string_view message);

}  // namespace kalvora::toolkit
