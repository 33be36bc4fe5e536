#pragma once

#include <string>

namespace kalvora {

// Asks the system shell to carry out "open" on a URL ("mailto:..." opens the user's mail
// program). On Windows that is ShellExecuteW, owned by the active window, shown normally; the
// result is not examined. Elsewhere the desktop's URL handler, through Qt.
void OpenWithSystemShell(const std::string& url);

// The same "open" on a file (a path, UTF-8): the desktop's default program for it opens it. On
// Windows ShellExecuteW is given the path itself, elsewhere Qt the file's "file:" URL.
void OpenFileWithSystemShell(const std::string& path);

}  // namespace kalvora
