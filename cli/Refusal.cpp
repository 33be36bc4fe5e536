/*
 * Builds every command-line refusal: ReachTheConsole first, then one line with the program command
 * and the problem, then the usage on `err`, returning kUsageError.
 */
#include "cli/Refusal.h"

#include <string>

#include "cli/Console.h"
#include "cli/Identity.h"
#include "cli/InformationRequest.h"

namespace kalvora {

int RefuseWith(std::string_view problem, std::ostream& err) {
    ReachTheConsole();
    err << kProgramCommand << ": " << problem << '\n' << UsageText() << std::flush;
    return kUsageError;
}

int RefuseArgument(std::string_view argument, std::ostream& err) {
    // "-" alone has size 1, so it is an unexpected argument rather than an unknown option.
    const bool isOption = argument.size() > 1 && argument.front() == '-';
    return RefuseWith(
        (isOption ? "unknown option '" : "unexpected argument '") + std::string(argument) + "'",
        err);
}

}  // namespace kalvora
