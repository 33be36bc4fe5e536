#pragma once

#include <string>
#include <vector>

namespace kalvora {

// The program's arguments as UTF-8. Windows gives main its arguments in the ANSI code page, which
// cannot hold every file name: there they are read again from the wide command line, when that
// has as many. Elsewhere they are argv as given.
class Utf8Arguments {
  public:
    Utf8Arguments(int argc, const char* const* argv);
    int argc() const { return static_cast<int>(pointers_.size()) - 1; }
    const char* const* argv() const { return pointers_.data(); }

  private:
    std::vector<std::string> arguments_;
    std::vector<const char*> pointers_;  // null-terminated, as argv is
};

}  // namespace kalvora
