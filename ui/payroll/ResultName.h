#pragma once

#include <QString>

namespace kalvora::payroll {

// The name proposed for the results of the payroll `input` (a path): the input's name with
// "-zakat" before its last extension, "gaji.csv" giving "gaji-zakat.csv" and "gaji" giving
// "gaji-zakat".
QString ResultFileName(const QString& input);

// Where the results are proposed: beside the input when its folder takes a new file, else in
// `documents` (the user's documents folder). Returns the whole path, with "/" between folders.
QString ProposedResultPath(const QString& input, const QString& documents);

// Whether a new file can be made in `folder`: one is made and removed again, which is the only
// answer that access control lists, read-only media and full quotas all give alike.
bool FolderTakesNewFiles(const QString& folder);

}  // namespace kalvora::payroll
