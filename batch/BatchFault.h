#pragma once

#include <array>
#include <exception>
#include <string>

namespace kalvora::batch {

// Why a payroll cannot be worked out, as data: the command line says it in English (FaultText),
// a window may say it in its own language from the same parts.
enum class FaultKind {
    // The input file as a file.
    CannotReadInput,  // SystemError says why (open or read)
    InputIsFolder,
    InputNotOpen,  // "-" named standard input, and the program has none
    // The input's text; Line says where.
    EmptyFile,              // Line 0
    BlankHeader,            // Line 1
    UnclearDelimiter,       // Counts: commas, semicolons, tabs in the header line
    MissingColumn,          // Column: the input with no column
    DuplicateColumn,        // Column: the input; Counts[0], Counts[1]: the two columns, from 1
    NotUtf8,                //
    QuoteNeverClosed,       // Line: where the quoted cell starts
    TextAfterClosingQuote,  // Line: where the quoted cell starts
    RowTooLong,             // longer than kLongestRow (CsvReader.h)
    // The output.
    OutputIsInput,
    OutputIsFolder,
    OutputIsReadOnly,   // an existing file without any write permission
    OutputNotOpen,      // "-" named standard output, and the program has none
    CannotWriteBeside,  // the temporary file beside the output; SystemError says why
    CannotWriteOutput,  // writing, closing or renaming; SystemError says why
};

struct Fault {
    FaultKind Kind = FaultKind::CannotReadInput;
    // The input file's name for the input's faults, the output's for the output's, as given
    // ("-" for a standard stream); empty while the code that found the fault does not know it.
    std::string File{};
    // The line of the input where the fault is (the header line is 1); 0 where no line applies.
    long Line = 0;
    // The system's error number (errno) for the faults that name one, else 0.
    int SystemError = 0;
    // The input field's name for MissingColumn and DuplicateColumn.
    std::string Column{};
    std::array<long, 3> Counts{};

    bool operator==(const Fault&) const = default;
};

// Whether the fault is about the input (its file or its text) rather than the output.
bool IsInputFault(FaultKind kind);

// "standard input" or "standard output" for "-", else the name as it is.
std::string InputDisplayName(const std::string& name);
std::string OutputDisplayName(const std::string& name);

// The reason alone, in English: "the header line has no column named emas".
std::string FaultReason(const Fault& fault);
// The whole line the command line prints after "kalvora: ": the file, the line and the reason,
// "gaji.csv: line 1: the header line has no column named emas", or "cannot read gaji.csv: No
// such file or directory".
std::string FaultText(const Fault& fault);

// Thrown wherever a payroll cannot go on; what() is FaultText.
class BatchFailure : public std::exception {
  public:
    explicit BatchFailure(Fault fault) : fault_(std::move(fault)), text_(FaultText(fault_)) {}

    const Fault& Details() const noexcept { return fault_; }
    const char* what() const noexcept override { return text_.c_str(); }

    // Names the file, where the code that found the fault could not.
    void SetFile(const std::string& file) {
        if (fault_.File.empty()) {
            fault_.File = file;
            text_ = FaultText(fault_);
        }
    }

  private:
    Fault fault_;
    std::string text_;
};

}  // namespace kalvora::batch
