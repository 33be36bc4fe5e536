#pragma once

#include <string>

namespace kalvora {

// Asks the system shell to carry out "open" on a URL ("mailto:..." opens the user's mail
// program). On Windows that is ShellExecuteW, owned by the active window, shown normally; the
// result is not examined. Elsewhere the desktop's URL handler, through Qt.
void OpenWithSystemShell(const std::string& url);

}  // namespace kalvora
