#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "batch/BatchFault.h"
#include "batch/PayrollRun.h"

namespace kalvora::batch {

class InputFile;
class OutputFile;
class DiscardingSink;

// A payroll file worked out into an output file, a slice of rows at a time: what
// `kalvora --batch INPUT --output OUTPUT` does, for a caller that wants to check the whole input
// first, show progress, or stop part-way.
//
// INPUT and OUTPUT are file names (UTF-8) or "-" for standard input or output. Without an
// OUTPUT the job writes nothing and only checks the input: run to its end, it refuses exactly
// what the same job with an output refuses, and counts the same summary.
class PayrollJob {
  public:
    // Opens the input, refuses an output that is the input file itself (by whatever path),
    // makes the output's temporary file and reads the header line. Throws BatchFailure.
    PayrollJob(std::string_view input, std::optional<std::string_view> output,
               const PayrollOptions& options);
    // An unfinished job removes its temporary file: an existing output stays as it was.
    ~PayrollJob();
    PayrollJob(const PayrollJob&) = delete;
    PayrollJob& operator=(const PayrollJob&) = delete;

    // Works out up to `lines` more lines; at the end of the input gives the output its name.
    // Returns whether lines remain. Throws BatchFailure (the file's name filled in), after
    // which the job is over and its temporary file gone.
    bool Advance(std::size_t lines);

    PayrollRun& Run() { return *run_; }
    const PayrollRun& Run() const { return *run_; }
    // The size of the input in bytes when it is a regular file, for progress against
    // Run().BytesRead().
    std::optional<std::uint64_t> InputSize() const;

  private:
    std::string input_;
    std::unique_ptr<InputFile> source_;
    std::unique_ptr<OutputFile> output_;
    std::unique_ptr<DiscardingSink> discard_;
    std::unique_ptr<PayrollRun> run_;
};

// kalvora --batch: works out every row of the payroll `input` as the window would and writes the
// payroll with the results to `output`. Returns the exit status: 0 when every row was worked
// out, 1 when some row holds a message, 2 when the input cannot be used or the output cannot be
// written, after one line on `err` (FaultText). A named output is written only when the run
// ends with 0 or 1.
int RunBatch(std::string_view input, std::string_view output, const PayrollOptions& options,
             std::ostream& err);

}  // namespace kalvora::batch
