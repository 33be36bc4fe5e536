#pragma once

#include <functional>
#include <string>

namespace kalvora::payroll {

// `kalvora FILE`: a payroll opened with the program, as "Open with" and a file dropped on it
// start it. In this order, with no main window:
// 1. the whole file is read and checked; a file the batch refuses gets an error box naming it
//    and saying why, and the exit status 2;
// 2. the save dialog asks where the results go (ResultChoice.h); Cancel ends with 0;
// 3. the payroll is worked out into that file exactly as `kalvora --batch FILE --output CHOSEN`
//    writes it; Batal ends with 0 and leaves any old file as it was, a failed write gets an
//    error box and 2;
// 4. the summary box shows the counts and the zakat's sums (SummaryText.h); "Buka Hasil" opens
//    the results with the desktop's program for them, OK ends the door.
// Steps 1 and 3 show a progress box when they take longer than half a second (SlicedWork.h).
// `input` is the file's path (UTF-8); the figures of the summary take the process-wide
// separators as they are when the door opens, the user's. Returns the exit status: 0, 1 when a
// row holds a message, 2 as above.
int RunPayrollDoor(const std::string& input);

// How "Buka Hasil" opens a file (a path, UTF-8): by default the system shell's "open". Tests
// replace it to see the request. Returns the opener it replaces.
using ResultOpener = std::function<void(const std::string& path)>;
ResultOpener SetResultOpener(ResultOpener opener);

}  // namespace kalvora::payroll
