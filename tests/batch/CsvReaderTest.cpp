// The CSV reader: RFC 4180 cells, the dialect found from the header line, and the faults that
// refuse an input, each with its line; every case is read through buffers of several sizes.
#include "batch/CsvReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "batch/BatchFault.h"
#include "tests/batch/ByteStrings.h"

namespace kalvora::batch {
namespace {

using testing::StringSource;

// Reads are repeated with these source chunks: byte by byte, an odd size, and whole buffers.
constexpr std::size_t kChunks[] = {1, 3, 1 << 16};

// One record as the tests see it: the line where the reader says it starts, and its cells.
struct Row {
    long Line;
    // The reader reports one cell for a blank line, but it is kept here with none, so expected
    // rows write a blank line as {}.
    std::vector<std::string> Cells;  // none: a blank line

    // The defaulted equality compares Line as well as Cells, so a wrong line number fails a case
    // just as wrong text does.
    bool operator==(const Row&) const = default;
};

// What one whole read yields: the dialect the reader settled on and every row in order.
struct Read {
    CsvDialect Dialect;
    std::vector<Row> Rows;  // the header line first
};

// Reads the input to its end through a source that hands out at most chunk bytes per read. The
// do-while records the row the reader holds before asking for the next one, so the header becomes
// the first row and the loop stops when ReadRow returns false. A BatchFailure from the reader
// leaves this function untouched, which the fault tests depend on.
Read ReadAll(const std::string& input, std::size_t chunk) {
    StringSource source(input, chunk);
    CsvReader reader(source);
    // The dialect is taken only after ReadHeader, since the header line is where it is found.
    reader.ReadHeader();
    Read read{reader.Dialect(), {}};
    do {
        Row row{reader.Line(), {}};
        if (!reader.IsBlankLine()) {
            // The cells are copied out while the reader still holds this row, before ReadRow moves
            // it on.
            row.Cells.assign(reader.Cells().begin(), reader.Cells().end());
        } else {
            EXPECT_EQ(reader.Cells().size(), 1u);
        }
        read.Rows.push_back(row);
    } while (reader.ReadRow());
    return read;
}

// Renders rows one per line as "line: [cell] [cell]", so {2, {"1", "2"}} becomes "2: [1] [2]"; the
// brackets make empty cells and spaces visible in a failure message.
std::string Describe(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& row : rows) {
        text += std::to_string(row.Line) + ":";
        for (const std::string& cell : row.Cells) {
            text += " [" + cell + "]";
        }
        text += "\n";
    }
    return text;
}

struct ReadCase {
    const char* Name;
    std::string Input;
    char Delimiter;
    bool ByteOrderMark;
    LineEnd Lines;
    std::vector<Row> Rows;
};

TEST(CsvReaderTest, ReadsCellsAndTheDialect) {
    const ReadCase cases[] = {
        {"comma, LF", "a,b\n1,2\n", ',', false, LineEnd::Lf, {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"semicolon, CR LF, byte-order mark",
         "\xEF\xBB\xBF"
         "a;b\r\n1;2\r\n",
         ';',
         true,
         LineEnd::CrLf,
         {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"tab", "a\tb\n1,5\t2\n", '\t', false, LineEnd::Lf, {{1, {"a", "b"}}, {2, {"1,5", "2"}}}},
        {"quoted delimiter, doubled quote, line break",
         "a,b\n\"x,y\",\"say \"\"hi\"\"\"\n\"two\nlines\",3\n4,5\n",
         ',',
         false,
         LineEnd::Lf,
         {{1, {"a", "b"}}, {2, {"x,y", "say \"hi\""}}, {3, {"two\nlines", "3"}}, {5, {"4", "5"}}}},
        {"quote inside an unquoted cell is a character",
         "a,b\nab\"c,d\"\n",
         ',',
         false,
         LineEnd::Lf,
         {{1, {"a", "b"}}, {2, {"ab\"c", "d\""}}}},
        {"empty cells and a trailing delimiter",
         "a,b,\n,,\n\"\",x,\n",
         ',',
         false,
         LineEnd::Lf,
         {{1, {"a", "b", ""}}, {2, {"", "", ""}}, {3, {"", "x", ""}}}},
        {"blank lines",
         "a,b\n\n1,2\r\n\r\n",
         ',',
         false,
         LineEnd::Lf,
         {{1, {"a", "b"}}, {2, {}}, {3, {"1", "2"}}, {4, {}}}},
        {"last line without a line end",
         "a,b\r\n1,2",
         ',',
         false,
         LineEnd::CrLf,
         {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"header without a line end", "a;b", ';', false, LineEnd::Lf, {{1, {"a", "b"}}}},
        {"lines ending in CR alone (Excel for Mac), a blank one among them",
         "a,b\r1,2\r\r3,4\r",
         ',',
         false,
         LineEnd::Cr,
         {{1, {"a", "b"}}, {2, {"1", "2"}}, {3, {}}, {4, {"3", "4"}}}},
        {"a CR alone ends a line in a file of LF lines, a blank one too",
         "a,b\nx\ry,2\n\r5,6\n",
         ',',
         false,
         LineEnd::Lf,
         {{1, {"a", "b"}}, {2, {"x"}}, {3, {"y", "2"}}, {4, {}}, {5, {"5", "6"}}}},
        {"a quoted CR stays in the cell and counts as a line",
         "a,b\r\"1\r2\",3\r4,5\r",
         ',',
         false,
         LineEnd::Cr,
         {{1, {"a", "b"}}, {2, {"1\r2", "3"}}, {4, {"4", "5"}}}},
        {"a CR alone after a closing quote",
         "\"a\";b\r\"1\";2\r",
         ';',
         false,
         LineEnd::Cr,
         {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"quoted CR LF stays in the cell",
         "a,b\r\n\"1\r\n2\",3\r\n",
         ',',
         false,
         LineEnd::CrLf,
         {{1, {"a", "b"}}, {2, {"1\r\n2", "3"}}}},
        {"header delimiters inside quotes do not count",
         "\"a;b;c\",d,e\n",
         ',',
         false,
         LineEnd::Lf,
         {{1, {"a;b;c", "d", "e"}}}},
        {"UTF-8 text",
         "nama;b\nBudi S\xC3\xA9;\xE2\x82\xAC\n",
         ';',
         false,
         LineEnd::Lf,
         {{1, {"nama", "b"}}, {2, {"Budi S\xC3\xA9", "\xE2\x82\xAC"}}}},
    };
    // Each case is read once per chunk size, so a byte-order mark, a quote pair or a CR LF that is
    // split across reads is handled the same as one read whole; the trace names the case and chunk
    // on failure.
    for (const ReadCase& row : cases) {
        for (const std::size_t chunk : kChunks) {
            SCOPED_TRACE(std::string(row.Name) + ", chunks of " + std::to_string(chunk));
            const Read read = ReadAll(row.Input, chunk);
            EXPECT_EQ(read.Dialect.Delimiter, row.Delimiter);
            EXPECT_EQ(read.Dialect.ByteOrderMark, row.ByteOrderMark);
            EXPECT_EQ(read.Dialect.Lines, row.Lines);
            // Describe runs only to explain a failed comparison.
            EXPECT_EQ(read.Rows, row.Rows) << Describe(read.Rows);
        }
    }
}

struct FaultCase {
    const char* Name;
    std::string Input;
    long Line;
    std::string Message;
};

TEST(CsvReaderTest, RefusesWhatItCannotReadWithTheLineWhereTheCellStarts) {
    const std::string notUtf8 =
        "the text is not UTF-8; save the file as \"CSV UTF-8\" and try again";
    // The line is where the fault begins: an unclosed quote is charged to the line of its opening
    // quote (3 in "3,\"4\n5\n"), a bad byte after a quoted line feed to its own line (3, though
    // the cell starts on 2), and a sequence cut by a delimiter or line end to the line of its
    // first byte.
    const FaultCase cases[] = {
        {"empty", "", 0, "the file is empty; its first line must name the columns"},
        {"a byte-order mark alone", "\xEF\xBB\xBF", 0,
         "the file is empty; its first line must name the columns"},
        {"blank first line", "\r\na,b\n", 1, "the first line is blank; it must name the columns"},
        {"blank first line ending in CR", "\ra,b\r", 1,
         "the first line is blank; it must name the columns"},
        {"not UTF-8 on the second line of a quoted cell, lines ending in CR",
         "a,b\r1,\"x\r\xE9\"\r", 3,
         "the text is not UTF-8; save the file as \"CSV UTF-8\" and try again"},
        {"as many commas as semicolons", "a,b;c\n", 1,
         "the header line has 1 comma, 1 semicolon and 0 tabs between the column names, so the "
         "delimiter is not clear"},
        {"no delimiter", "abc\n", 1,
         "the header line has 0 commas, 0 semicolons and 0 tabs between the column names, so the "
         "delimiter is not clear"},
        {"quote never closed", "a,b\n1,2\n3,\"4\n5\n", 3, "a quoted cell is never closed"},
        {"quote never closed in the header", "\"inMonth,emas\n1,2\n", 1,
         "a quoted cell is never closed"},
        {"quote never closed in the header, after a cell over two lines",
         "a,\"b\r\nc\",\"d\r\n1,2\r\n", 2, "a quoted cell is never closed"},
        {"half a byte-order mark", "\xEF\xBBinMonth\n", 1, notUtf8},
        {"half a byte-order mark alone", "\xEF\xBB", 1, notUtf8},
        {"half a byte-order mark before a tie",
         "\xEF\xBB"
         "a,b;c\n",
         1, notUtf8},
        {"text after the closing quote", "a,b\n\"x\"y,2\n", 2,
         "a quoted cell has text after its closing quote"},
        {"text after a closing quote of a cell over two lines", "a,b\n1,\"x\ny\"z\n", 2,
         "a quoted cell has text after its closing quote"},
        {"a space after the closing quote, then CR", "a,b\n\"x\" \r,2\n", 2,
         "a quoted cell has text after its closing quote"},
        {"Windows-1252 text", "a,b\n1,2\n1,caf\xE9\n", 3, notUtf8},
        {"Windows-1252 in the header", "nama,gaji \xA3\n", 1, notUtf8},
        {"a sequence split by the delimiter", "nama;kota\nBud\xC3;\xA9Jakarta\n", 2, notUtf8},
        {"a sequence split by a delimiter and a quote", "nama;kota\nBud\xC3;\"\xA9\"\n", 2,
         notUtf8},
        {"a sequence split by a line end", "nama;kota\nx;Bud\xC3\n\xA9;x\n", 2, notUtf8},
        {"a sequence split by a quoted line end", "nama;kota\nx;\"Bud\xC3\r\n\xA9\"\n", 2, notUtf8},
        {"not UTF-8 on the second line of a quoted cell", "a,b\n1,\"x\n\xE9\"\n", 3, notUtf8},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "a\0,\0b\0\n\0",
                     10),
         1, notUtf8},
    };
    for (const FaultCase& row : cases) {
        for (const std::size_t chunk : kChunks) {
            SCOPED_TRACE(std::string(row.Name) + ", chunks of " + std::to_string(chunk));
            // The fault stays empty unless a BatchFailure is thrown.
            std::optional<Fault> fault;
            try {
                ReadAll(row.Input, chunk);
            } catch (const BatchFailure& failure) {
                fault = failure.Details();
            }
            // ASSERT_TRUE ends the whole test at the first input read without a fault, since the
            // checks below would read an empty optional.
            ASSERT_TRUE(fault.has_value());
            EXPECT_EQ(fault->Line, row.Line);
            EXPECT_EQ(FaultReason(*fault), row.Message);
        }
    }
}

TEST(CsvReaderTest, RowsUpTo1MiBAreReadLongerOnesAreRefusedWithTheirLine) {
    // The row's bytes without its line end; quotes and delimiters count.
    const auto rowOf = [](std::size_t bytes) {
        // The prefix "1,\"" and the closing quote take 4 bytes, so rowOf(10) is 1,"xxxxxx" and its
        // second cell holds 6 bytes, as checked below.
        return "1,\"" + std::string(bytes - 4, 'x') + "\"";
    };
    struct Case {
        const char* Name;
        std::size_t Bytes;
        const char* LineEnd;
        bool Refused;
    };
    // Exactly kLongestRow bytes are read whether a CR LF or the end of the file follows, and one
    // more byte is refused either way, so the line end never counts toward the limit.
    const Case cases[] = {
        {"1 MiB, CR LF", CsvReader::kLongestRow, "\r\n", false},
        {"1 MiB, last line", CsvReader::kLongestRow, "", false},
        {"1 MiB and a byte", CsvReader::kLongestRow + 1, "\n", true},
        {"1 MiB and a byte, last line", CsvReader::kLongestRow + 1, "", true},
        {"3 MiB", 3 * CsvReader::kLongestRow, "\n", true},
    };
    for (const Case& row : cases) {
        // Two sizes, so the long row's read boundaries fall at different places in it.
        for (const std::size_t chunk : {std::size_t{4093}, std::size_t{1} << 16}) {
            SCOPED_TRACE(std::string(row.Name) + ", chunks of " + std::to_string(chunk));
            const std::string input = "a,b\n1,2\n" + rowOf(row.Bytes) + row.LineEnd;
            try {
                const Read read = ReadAll(input, chunk);
                // A case passes only through the branch that matches it: read without refusal, it
                // must give exactly three rows.
                EXPECT_FALSE(row.Refused);
                ASSERT_EQ(read.Rows.size(), 3u);
                EXPECT_EQ(read.Rows[2].Cells.at(1).size(), row.Bytes - 4);
            } catch (const BatchFailure& failure) {
                EXPECT_TRUE(row.Refused);
                EXPECT_EQ(failure.Details().Line, 3);
                EXPECT_EQ(FaultReason(failure.Details()), "the row is longer than 1 MiB");
            }
        }
    }
}

}  // namespace
}  // namespace kalvora::batch
