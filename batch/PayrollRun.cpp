#include "batch/PayrollRun.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchError.h"
#include "batch/CsvReader.h"
#include "batch/CsvWriter.h"
#include "batch/InputColumns.h"
#include "batch/RowWorksheet.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora::batch {

namespace {

std::string CellCountMessage(std::size_t rowCells, std::size_t headerCells) {
    return "Baris ini berisi " + std::to_string(rowCells) + " sel, baris judul berisi " +
           std::to_string(headerCells) + " sel";
}

void WriteCells(CsvWriter& writer, const std::vector<std::string_view>& cells) {
    for (const std::string_view cell : cells) {
        writer.Cell(cell);
    }
}

// One row whose cells match the header: its cells, then the worksheet's results.
bool WriteWorkedOutRow(CsvWriter& writer, RowWorksheet& worksheet, const InputColumns& columns,
                       const std::vector<std::string_view>& cells) {
    std::array<std::optional<std::string_view>, kInputCount> inputs;
    for (std::size_t input = 0; input < kInputCount; ++input) {
        if (columns[input]) {
            inputs[input] = cells[*columns[input]];
        }
    }
    worksheet.Run(inputs);
    WriteCells(writer, cells);
    for (const std::string& figure : worksheet.Figures()) {
        writer.Cell(figure);
    }
    writer.Cell(worksheet.Message());
    writer.EndRow();
    return worksheet.Message().empty();
}

// One row with too few or too many cells: kept whole, padded to the header's width.
void WriteMisshapenRow(CsvWriter& writer, const std::vector<std::string_view>& cells,
                       std::size_t headerWidth) {
    WriteCells(writer, cells);
    for (std::size_t cell = cells.size(); cell < headerWidth; ++cell) {
        writer.Cell("");
    }
    for (std::size_t figure = 0; figure < kFigureCount; ++figure) {
        writer.Cell("");
    }
    writer.Cell(CellCountMessage(cells.size(), headerWidth));
    writer.EndRow();
}

}  // namespace

int RunPayroll(ByteSource& source, ByteSink& sink) {
    SetNumberSeparators({.GroupingChar = "", .DecimalChar = "."});

    // Step 1: the header line, the dialect and the input columns.
    CsvReader reader(source);
    reader.ReadHeader();
    const InputColumns columns = FindInputColumns(reader.Cells());
    const std::size_t headerWidth = reader.Cells().size();

    CsvWriter writer(sink, reader.Dialect());
    WriteCells(writer, reader.Cells());
    for (const std::string_view name : kResultNames) {
        writer.Cell(name);
    }
    writer.EndRow();

    // Step 2: each row, read, worked out and written before the next is read.
    RowWorksheet worksheet;
    int status = kEveryRowWorkedOut;
    try {
        while (reader.ReadRow()) {
            const std::vector<std::string_view>& cells = reader.Cells();
            if (reader.IsBlankLine()) {
                writer.EndRow();
            } else if (cells.size() != headerWidth) {
                WriteMisshapenRow(writer, cells, headerWidth);
                status = kSomeRowHasAMessage;
            } else if (!WriteWorkedOutRow(writer, worksheet, columns, cells)) {
                status = kSomeRowHasAMessage;
            }
        }
    } catch (const InputError&) {
        writer.Flush();  // the rows before the fault, each whole
        throw;
    }
    writer.Flush();
    return status;
}

}  // namespace kalvora::batch
