#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace kalvora {

// Qt's own options (-platform NAME, -style NAME, ...), which Qt takes out of argv when it starts.

// Besides them the program takes one file argument: an argument that is neither an option nor
// the value of one of Qt's, nor "-" alone or empty. It names the payroll that `kalvora FILE`
// opens, as "Open with" and a file dropped onto the program give it.

// To be called before Qt starts, so that a mistyped option is answered even where Qt cannot
// start (no display): the first argument that is neither an information request, nor one of
// Qt's options in a form Qt takes (a valued one with its value next, or after "=" where Qt reads
// that), nor the first file argument, is refused as RefuseArgument does, and 2 is returned. A
// second file argument is refused so, and so is a file named for Qt to read at start
// (-stylesheet, -qwindowicon) that is there but is not a regular file of at most 1 MiB.
std::optional<int> RefuseArgumentsQtDoesNotTake(int argc, const char* const* argv,
                                                std::ostream& err);

// The first file argument, or nothing when there is none.
std::optional<std::string> FileArgument(int argc, const char* const* argv);

// To be called after Qt has taken its own options out of argv: any argument still there besides
// the program name and the first file argument (an X11 option under another platform, say) is
// refused with one line of error followed by the usage on `err`, and the exit code 2 is
// returned. Returns nothing when no other argument is left.
std::optional<int> RefuseLeftoverArguments(int argc, const char* const* argv, std::ostream& err);

}  // namespace kalvora
