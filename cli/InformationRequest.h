#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace kalvora {

// The program's information requests, --help (-h) and --version, are answered before the
// windowing toolkit starts, so they need no display and open no window.

// "Usage: kalvora [OPTION]..." and the options, one per line; ends with a newline.
std::string UsageText();

// "Kalvora 1.0" and a newline.
std::string VersionText();

// When argv holds --help, -h or --version (the first of them counts; the value of a batch's
// option is none of them, whatever it looks like), writes the usage or the version to `out` and
// returns the exit code 0, or 1 after a line on `err` when `out` failed to take it; otherwise
// writes nothing and returns nothing.
std::optional<int> AnswerInformationRequest(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err);

}  // namespace kalvora
