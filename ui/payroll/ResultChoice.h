#pragma once

#include <QString>
#include <optional>

namespace kalvora::payroll {

// Asks where the results of the payroll `input` go: QFileDialog::getSaveFileName with its
// default options (the platform's own dialog where there is one, which asks before replacing a
// file), proposing ProposedResultPath in the user's documents folder as the fallback. Choosing
// the input itself, by whatever path, is answered with a box saying so, and the dialog asks
// again. Returns the path chosen, or nothing when the user cancels.
std::optional<QString> AskForResultPath(const QString& input);

}  // namespace kalvora::payroll
