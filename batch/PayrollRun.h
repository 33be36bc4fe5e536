#pragma once

#include "batch/ByteStreams.h"

namespace kalvora::batch {

// The exit statuses of a batch.
inline constexpr int kEveryRowWorkedOut = 0;
inline constexpr int kSomeRowHasAMessage = 1;
inline constexpr int kBatchFailed = 2;

// Reads a payroll as CSV from `source` and writes it to `sink` in the same dialect: the header
// line followed by the result columns, then each row followed by its results, one row at a time.
// Blank lines are written back as blank lines. A row whose number of cells differs from the
// header's is written with its own cells, padded with empty ones to the header's width, empty
// figures and a message saying both numbers.
//
// Figures are written with no grouping and "." before the decimals: the process-wide separators
// are set to those and left so. Returns kEveryRowWorkedOut or kSomeRowHasAMessage; an input that
// cannot be used throws InputError, after the rows before the fault have been handed to the
// sink; a sink that cannot be written throws BatchError.
int RunPayroll(ByteSource& source, ByteSink& sink);

}  // namespace kalvora::batch
