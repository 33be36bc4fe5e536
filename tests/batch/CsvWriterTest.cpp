/*
 * Checks the CSV writer by building it over a string sink with a given dialect, feeding cells with
 * Cell, ending rows with EndRow and calling Flush before reading the sink. The cases pin down when
 * a cell is quoted and how its quotes are doubled, the byte-order mark and line end the dialect
 * names, and cells longer than the writer's buffer.
 */
#include "batch/CsvWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/batch/ByteStrings.h"

namespace kalvora::batch {
namespace {

using testing::StringSink;

// Writes the rows in order and returns what reached the sink once Flush has run; a row with no
// cells still gives its line end, as the blank rows below show.
std::string Written(const CsvDialect& dialect, const std::vector<std::vector<std::string>>& rows) {
    StringSink sink;
    CsvWriter writer(sink, dialect);
    for (const std::vector<std::string>& row : rows) {
        for (const std::string& cell : row) {
            writer.Cell(cell);
        }
        writer.EndRow();
    }
    writer.Flush();
    return sink.Text();
}

TEST(CsvWriterTest, QuotesOnlyWhereTheDialectNeedsIt) {
    const CsvDialect comma{.Delimiter = ','};
    const CsvDialect semicolon{.Delimiter = ';'};
    const CsvDialect tab{.Delimiter = '\t'};
    struct Case {
        const char* Name;
        CsvDialect Dialect;
        std::vector<std::string> Cells;
        std::string Line;
    };
    // Quoting depends on the dialect's own delimiter and on quotes, CR and LF: a comma in a
    // semicolon file stays bare, and leading spaces or apostrophes never cause quotes.
    const Case cases[] = {
        {"plain cells", comma, {"12", "Budi Santoso", ""}, "12,Budi Santoso,\n"},
        {"the delimiter", comma, {"1,5", "a;b"}, "\"1,5\",a;b\n"},
        {"a semicolon file leaves commas alone",
         semicolon,
         {"YA, Anda Wajib Zakat", "1;5"},
         "YA, Anda Wajib Zakat;\"1;5\"\n"},
        {"a tab file", tab, {"a b", "c\td", "e,f;g"}, "a b\t\"c\td\"\te,f;g\n"},
        {"quotes are doubled", comma, {"say \"hi\"", "\""}, "\"say \"\"hi\"\"\",\"\"\"\"\n"},
        {"line feed and CR", comma, {"a\nb", "c\rd"}, "\"a\nb\",\"c\rd\"\n"},
        {"spaces need no quotes", comma, {" 5 ", "'x'"}, " 5 ,'x'\n"},
        {"empty cells only", comma, {"", "", ""}, ",,\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Written(row.Dialect, {row.Cells}), row.Line);
    }
}

TEST(CsvWriterTest, KeepsTheByteOrderMarkAndLineEnds) {
    const CsvDialect spreadsheet{.Delimiter = ';', .ByteOrderMark = true, .Lines = LineEnd::CrLf};
    EXPECT_EQ(Written(spreadsheet, {{"a", "b"}, {}, {"1", "2"}}),
              "\xEF\xBB\xBF"
              "a;b\r\n\r\n1;2\r\n");
    const CsvDialect mac{.Delimiter = ',', .Lines = LineEnd::Cr};
    EXPECT_EQ(Written(mac, {{"a", "b"}, {}, {"1", "2\r3"}}), "a,b\r\r1,\"2\r3\"\r");
    // With the default dialect and no rows, Flush leaves the sink empty.
    EXPECT_EQ(Written(CsvDialect{}, {}), "");
}

TEST(CsvWriterTest, CellsLongerThanTheBufferArriveWhole) {
    const std::string big(200000, 'x');
    // The 150000 y's and a quote become 150004 bytes: the quote is doubled and the cell is wrapped
    // in a pair of quotes.
    const std::string quoted = "\"" + std::string(150000, 'y') + "\"\"" + "\"";
    EXPECT_EQ(Written(CsvDialect{}, {{"a", big}, {std::string(150000, 'y') + "\""}}),
              "a," + big + "\n" + quoted + "\n");
}

// The writer is destroyed without Flush inside the braces, and the row it was given never reaches
// the sink.
TEST(CsvWriterTest, NothingReachesTheSinkWithoutFlush) {
    StringSink sink;
    {
        CsvWriter writer(sink, CsvDialect{});
        writer.Cell("a");
        writer.EndRow();
    }
    EXPECT_EQ(sink.Text(), "");
}

}  // namespace
}  // namespace kalvora::batch
