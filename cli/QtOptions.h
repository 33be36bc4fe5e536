#pragma once

#include <optional>
#include <ostream>

namespace kalvora {

// Qt's own options (-platform NAME, -style NAME, ...), which Qt takes out of argv when it starts.

// To be called before Qt starts, so that a mistyped option is answered even where Qt cannot
// start (no display): the first argument that is neither an information request nor one of Qt's
// options in a form Qt takes (a valued one with its value next, or after "=" where Qt reads
// that) is refused as RefuseArgument does, and 2 is returned.
std::optional<int> RefuseArgumentsQtDoesNotTake(int argc, const char* const* argv,
                                                std::ostream& err);

// To be called after Qt has taken its own options out of argv: any argument still there besides
// the program name (an X11 option under another platform, say) is refused with one line of error
// followed by the usage on `err`, and the exit code 2 is returned. Returns nothing when no
// argument is left.
std::optional<int> RefuseLeftoverArguments(int argc, const char* const* argv, std::ostream& err);

}  // namespace kalvora
