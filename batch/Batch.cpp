/*
 * Drives one payroll. PayrollJob opens the input, refuses an output that is the input itself,
 * picks a sink and gives both to a PayrollRun. It then feeds that run slices of lines and commits
 * the output at the end. RunBatch runs such a job through and turns any exception into one line on
 * the error stream.
 */
#include "batch/Batch.h"

#include <optional>
#include <string>

#include "batch/BatchFiles.h"
#include "batch/FileIdentity.h"
#include "cli/Identity.h"

namespace kalvora::batch {

// What a job without an output writes to.
class DiscardingSink final : public ByteSink {
  public:
    // Drops every byte, so a job without an output runs the same checks as one with an output.
    void Write(const char*, std::size_t) override {}
};

namespace {

// Refuses an output that would overwrite the input while it is read. Only a regular file can be
// both; a terminal can be both standard streams at once and is no fault.
void RefuseOutputOverInput(std::FILE* input, std::string_view output) {
    const std::optional<FileIdentity> read = IdentityOf(input);
    if (!read) {
        return;
    }
    const std::optional<FileIdentity> written =
        output == "-" ? IdentityOf(stdout) : IdentityOf(std::string(output));
    if (written == read) {
        throw BatchFailure({.Kind = FaultKind::OutputIsInput, .File = std::string(output)});
    }
}

}  // namespace

PayrollJob::PayrollJob(std::string_view input, std::optional<std::string_view> output,
                       const PayrollOptions& options)
    : input_(input) {
    // Checked before the input opens: on POSIX a closed standard output would take that file's
    // descriptor.
    if (output == "-") {
        OutputFile::RequireStandardOutput();
    }
    source_ = std::make_unique<InputFile>(input);
    ByteSink* sink = nullptr;
    if (output) {
        RefuseOutputOverInput(source_->Stream(), *output);
        output_ = std::make_unique<OutputFile>(*output);
        sink = output_.get();
    } else {
        discard_ = std::make_unique<DiscardingSink>();
        sink = discard_.get();
    }
    try {
        run_ = std::make_unique<PayrollRun>(*source_, *sink, options);
    } catch (BatchFailure& failure) {
        failure.SetFile(input_);
        throw;
    }
}

PayrollJob::~PayrollJob() = default;

bool PayrollJob::Advance(std::size_t lines) {
    try {
        if (run_->Advance(lines)) {
            return true;
        }
        if (output_) {
            output_->Commit();
        }
        return false;
    } catch (BatchFailure& failure) {
        failure.SetFile(input_);
        // Dropping the output removes its temporary file now. Output faults keep their own name,
        // because SetFile fills only an empty one.
        output_.reset();
        throw;
    }
}

std::optional<std::uint64_t> PayrollJob::InputSize() const {
    return source_->Size();
}

int RunBatch(std::string_view input, std::string_view output, const PayrollOptions& options,
             std::ostream& err) {
    try {
        PayrollJob job(input, output, options);
        // Each slice is 65536 lines, which leaves room between slices for a caller to show
        // progress or stop.
        while (job.Advance(std::size_t{1} << 16)) {
        }
        return job.Run().Status();
    } catch (const std::exception& error) {
        err << kProgramCommand << ": " << error.what() << '\n' << std::flush;
        return kBatchFailed;
    }
}

}  // namespace kalvora::batch
