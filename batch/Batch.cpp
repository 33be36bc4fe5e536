#include "batch/Batch.h"

#include <exception>
#include <optional>
#include <string>

#include "batch/BatchError.h"
#include "batch/BatchFiles.h"
#include "batch/FileIdentity.h"
#include "batch/PayrollRun.h"
#include "cli/Identity.h"

namespace kalvora::batch {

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
        throw BatchError("cannot write " + OutputDisplayName(output) +
                         ": it is the input file; choose another output file");
    }
}

int Refuse(std::ostream& err, const std::string& line) {
    err << kProgramCommand << ": " << line << '\n' << std::flush;
    return kBatchFailed;
}

}  // namespace

int RunBatch(std::string_view input, std::string_view output, std::ostream& err) {
    try {
        try {
            InputFile source(input);
            RefuseOutputOverInput(source.Stream(), output);
            OutputFile sink(output);
            const int status = RunPayroll(source, sink);
            sink.Commit();
            return status;
        } catch (const InputError& error) {
            std::string where = InputDisplayName(input) + ": ";
            if (error.Line() > 0) {
                where += "line " + std::to_string(error.Line()) + ": ";
            }
            return Refuse(err, where + error.what());
        }
    } catch (const std::exception& error) {
        return Refuse(err, error.what());
    }
}

}  // namespace kalvora::batch
