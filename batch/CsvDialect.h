#pragma once

#include <string_view>

namespace kalvora::batch {

// How a CSV file is written, as found in its header line; the output is written the same way so
// that it opens in the spreadsheet that made the input.
struct CsvDialect {
    char Delimiter = ',';        // ',', ';' or '\t'
    bool ByteOrderMark = false;  // the file starts with UTF-8's EF BB BF
    bool CrLf = false;           // lines end in CR LF, else in LF

    std::string_view LineEnd() const { return CrLf ? "\r\n" : "\n"; }
};

}  // namespace kalvora::batch
