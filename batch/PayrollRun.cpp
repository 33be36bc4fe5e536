#include "batch/PayrollRun.h"

#include <algorithm>
#include <string>
#include <utility>

#include "batch/BatchFault.h"
#include "batch/SpreadsheetFigure.h"

namespace kalvora::batch {

namespace {

std::string CellCountMessage(std::size_t rowCells, std::size_t headerCells) {
    return "Baris ini berisi " + std::to_string(rowCells) + " sel, baris judul berisi " +
           std::to_string(headerCells) + " sel";
}

// The cents of a zakat figure as written: an optional "-", digits, the decimal character and two
// digits.
std::int64_t CentsOf(std::string_view figure) {
    const bool negative = figure.starts_with('-');
    std::int64_t cents = 0;
    for (const char c : figure) {
        if (c >= '0' && c <= '9') {
            cents = cents * 10 + (c - '0');
        }
    }
    return negative ? -cents : cents;
}

// The figures are written with the convention's decimal character and no grouping, through the
// worksheet, which reads the process-wide separators: these are set for a step and put back
// after it, so that a window working in slices keeps its own between them.
class ConventionForFigures {
  public:
    explicit ConventionForFigures(const NumberSeparators& convention)
        : saved_(CurrentNumberSeparators()) {
        SetNumberSeparators({.GroupingChar = "", .DecimalChar = convention.DecimalChar});
    }
    ConventionForFigures(const ConventionForFigures&) = delete;
    ConventionForFigures& operator=(const ConventionForFigures&) = delete;
    ~ConventionForFigures() { SetNumberSeparators(std::move(saved_)); }

  private:
    NumberSeparators saved_;
};

}  // namespace

PayrollRun::PayrollRun(ByteSource& source, ByteSink& sink, const PayrollOptions& options)
    : reader_(source) {
    // Step 1: the header line, which gives the dialect, the convention and the input columns.
    reader_.ReadHeader();
    convention_ =
        FileConvention(reader_.Dialect().Delimiter, options.Decimal, options.UserSeparators);
    columns_ = FindInputColumns(reader_.Cells());
    headerWidth_ = reader_.Cells().size();

    // Step 2: the header line written out with the result columns.
    writer_.emplace(sink, reader_.Dialect());
    for (const std::string_view cell : reader_.Cells()) {
        writer_->Cell(cell);
    }
    for (const std::string_view name : kResultNames) {
        writer_->Cell(name);
    }
    writer_->EndRow();
}

int PayrollRun::Status() const {
    return summary_.WithMessage > 0 ? kSomeRowHasAMessage : kEveryRowWorkedOut;
}

bool PayrollRun::Advance(std::size_t lines) {
    if (finished_) {
        return false;
    }
    const ConventionForFigures figures(convention_);
    try {
        for (std::size_t line = 0; line < lines; ++line) {
            if (!reader_.ReadRow()) {
                writer_->Flush();
                finished_ = true;
                return false;
            }
            if (reader_.IsBlankLine()) {
                writer_->EndRow();
            } else {
                WriteRow();
            }
        }
    } catch (const BatchFailure& failure) {
        if (IsInputFault(failure.Details().Kind)) {
            writer_->Flush();  // the rows before the fault, each whole
        }
        throw;
    }
    return true;
}

void PayrollRun::WriteRow() {
    const std::vector<std::string_view>& cells = reader_.Cells();
    CsvWriter& writer = *writer_;
    // The results stand under their headings whatever the row's width: its cells up to the
    // header's width (padded with empty ones), the results, then any surplus cells.
    const std::size_t width = std::min(cells.size(), headerWidth_);
    for (std::size_t cell = 0; cell < width; ++cell) {
        writer.Cell(cells[cell]);
    }
    RowOutcome outcome{.Line = reader_.Line(), .Figures = worksheet_.Figures()};
    std::string message;
    if (cells.size() != headerWidth_) {
        for (std::size_t cell = cells.size(); cell < headerWidth_; ++cell) {
            writer.Cell("");
        }
        worksheet_.Clear();
        message = CellCountMessage(cells.size(), headerWidth_);
        outcome.Message = message;
    } else {
        std::array<std::optional<std::string_view>, kInputCount> inputs;
        for (std::size_t input = 0; input < kInputCount; ++input) {
            if (columns_[input]) {
                inputs[input] = WorksheetText(cells[*columns_[input]], convention_, digits_[input]);
            }
        }
        worksheet_.Run(inputs);
        outcome.Message = worksheet_.Message();
        if (outcome.Message.empty()) {
            outcome.Verdict = worksheet_.Owed() ? RowVerdict::Owed : RowVerdict::NotOwed;
        }
    }
    for (const std::string& figure : worksheet_.Figures()) {
        writer.Cell(figure);
    }
    writer.Cell(outcome.Message);
    for (std::size_t cell = width; cell < cells.size(); ++cell) {
        writer.Cell(cells[cell]);
    }
    writer.EndRow();
    Count(outcome);
    if (observer_) {
        observer_(outcome);
    }
}

void PayrollRun::Count(const RowOutcome& outcome) {
    ++summary_.Rows;
    switch (outcome.Verdict) {
        case RowVerdict::Owed:
            ++summary_.Owed;
            summary_.ZakatMonthCents += CentsOf(outcome.Figures[kZakatMonthFigure]);
            summary_.ZakatYearCents += CentsOf(outcome.Figures[kZakatYearFigure]);
            break;
        case RowVerdict::NotOwed:
            ++summary_.NotOwed;
            break;
        case RowVerdict::Message:
            if (summary_.WithMessage++ == 0) {
                summary_.FirstMessageLine = outcome.Line;
            }
            break;
    }
}

int RunPayroll(ByteSource& source, ByteSink& sink, const PayrollOptions& options) {
    PayrollRun run(source, sink, options);
    while (run.Advance(std::size_t{1} << 16)) {
    }
    return run.Status();
}

}  // namespace kalvora::batch
