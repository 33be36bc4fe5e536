#pragma once

#include <ostream>
#include <string_view>

namespace kalvora::batch {

// kalvora --batch: works out every row of the payroll `input` as the window would and writes the
// payroll with the results to `output`. Each is a file name (UTF-8) or "-" for standard input or
// output. Returns the exit status (PayrollRun.h): 0 when every row was worked out, 1 when some
// row holds a message, 2 when the input cannot be used or the output cannot be written, after
// one line on `err`. An output that is the input file itself, by whatever path, is refused. A
// named output is written only when the run ends with 0 or 1.
int RunBatch(std::string_view input, std::string_view output, std::ostream& err);

}  // namespace kalvora::batch
