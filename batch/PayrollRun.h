#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "batch/ByteStreams.h"
#include "batch/CsvDialect.h"
#include "batch/CsvReader.h"
#include "batch/CsvWriter.h"
#include "batch/InputColumns.h"
#include "batch/NumberConvention.h"
#include "batch/RowWorksheet.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora::batch {

// The exit statuses of a batch.
inline constexpr int kEveryRowWorkedOut = 0;
inline constexpr int kSomeRowHasAMessage = 1;
inline constexpr int kBatchFailed = 2;

// What decides the file's number convention (NumberConvention.h).
struct PayrollOptions {
    // --decimal: the decimal character named for the file, if any.
    std::optional<DecimalMark> Decimal{};
    // The user's separators as the window reads them; asked only for a tab-separated file.
    // Without it, such a file has the window's defaults, thousands "," and decimals ".".
    std::function<NumberSeparators()> UserSeparators{};
};

enum class RowVerdict { Owed, NotOwed, Message };

// One data row as it was written.
struct RowOutcome {
    long Line = 0;  // where the row starts in the input; the header line is 1
    RowVerdict Verdict = RowVerdict::Message;
    std::string_view Message{};  // pesan, empty unless Verdict is Message
    // nisab ... zakatYear as written (the convention's decimal character, no grouping), all
    // empty with a message.
    std::span<const std::string, kFigureCount> Figures;
};

// The rows written so far. The sums are exact: the written zakat figures added as decimals.
struct PayrollSummary {
    long Rows = 0;  // data rows; blank lines are none
    long Owed = 0;
    long NotOwed = 0;
    long WithMessage = 0;              // Owed + NotOwed + WithMessage == Rows
    long FirstMessageLine = 0;         // 0 while no row has a message
    std::int64_t ZakatMonthCents = 0;  // over the owing rows
    std::int64_t ZakatYearCents = 0;

    bool operator==(const PayrollSummary&) const = default;
};

// A payroll read as CSV from a source and written to a sink in the same dialect: the header line
// followed by the result columns, then each row followed by its results, one row at a time, so
// that memory does not grow with the number of rows. The caller decides how many rows a step
// takes (a window works in slices between its events); dropping the run part-way is the cancel
// (what the sink does with a half-written output is the sink's).
//
// Figures are read as the window takes them, or as the spreadsheet of the file's convention
// writes them (SpreadsheetFigure.h), and written with the convention's decimal character and no
// grouping. Blank lines are written back as blank lines. A row whose number of cells differs
// from the header's is written with empty figures and a message saying both numbers; the results
// always stand under their headings: the row's cells up to the header's width (padded with empty
// ones), the results, then the cells beyond the header's width. Nothing is dropped.
//
// Faults throw BatchFailure (without the file's name): an input that cannot be used after the
// rows before the fault have been handed to the sink, a sink that cannot be written.
class PayrollRun {
  public:
    // Reads the header line, decides the convention and writes the header line out. The source
    // and the sink must outlive the run.
    PayrollRun(ByteSource& source, ByteSink& sink, const PayrollOptions& options);
    PayrollRun(const PayrollRun&) = delete;
    PayrollRun& operator=(const PayrollRun&) = delete;

    // Called with every data row once it is written; the outcome is valid during the call.
    void OnRow(std::function<void(const RowOutcome&)> observer) { observer_ = std::move(observer); }

    // Reads, works out and writes up to `lines` more lines (rows and blank lines); at the end of
    // the input hands everything to the sink. Returns whether lines remain.
    bool Advance(std::size_t lines);
    bool Finished() const { return finished_; }

    // kEveryRowWorkedOut, or kSomeRowHasAMessage once a row has a message.
    int Status() const;
    const PayrollSummary& Summary() const { return summary_; }
    const CsvDialect& Dialect() const { return reader_.Dialect(); }
    const NumberSeparators& Convention() const { return convention_; }
    // How many bytes of the input have been read, to tell progress.
    std::uint64_t BytesRead() const { return reader_.BytesRead(); }

  private:
    void WriteRow();
    void Count(const RowOutcome& outcome);

    CsvReader reader_;
    NumberSeparators convention_;
    InputColumns columns_;
    std::size_t headerWidth_ = 0;
    std::optional<CsvWriter> writer_;  // made once the header has given the dialect
    RowWorksheet worksheet_;
    std::array<std::string, kInputCount> digits_;  // inputs rewritten from a spreadsheet's form
    std::function<void(const RowOutcome&)> observer_;
    PayrollSummary summary_;
    bool finished_ = false;
};

// Works out a whole payroll; returns Status().
int RunPayroll(ByteSource& source, ByteSink& sink, const PayrollOptions& options = {});

}  // namespace kalvora::batch
