#pragma once

#include <string_view>

namespace kalvora::toolkit {

enum class WarningAnswer { Retry, Cancel };

// Shows a new modal warning box for one message: "Warning" in its title, the exclamation icon,
// the message wrapped at half the primary screen's width, one default "Retry" button. Enter,
// Space or a click answer Retry; the title bar's close button answers Cancel; Esc does nothing.
// Returns when the user has dismissed it.
WarningAnswer ShowWarningBox(std::string_view message);

}  // namespace kalvora::toolkit
