#pragma once

#include <string_view>

namespace kalvora::batch {

// How lines end: LF (Unix, Excel's "CSV UTF-8" on a Mac), CR LF (Windows), or CR alone (Excel for
// Mac's "CSV (Macintosh)").
enum class LineEnd { Lf, CrLf, Cr };

// How a CSV file is written, as found in its header line; the output is written the same way so
// that it opens in the spreadsheet that made the input.
struct CsvDialect {
    char Delimiter = ',';        // ',', ';' or '\t'
    bool ByteOrderMark = false;  // the file starts with UTF-8's EF BB BF
    LineEnd Lines = LineEnd::Lf;

    std::string_view LineEndText() const {
        return Lines == LineEnd::CrLf ? "\r\n" : Lines == LineEnd::Cr ? "\r" : "\n";
    }
};

}  // namespace kalvora::batch
