#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/ByteStreams.h"
#include "batch/CsvDialect.h"

namespace kalvora::batch {

// Reads CSV as RFC 4180 describes it, one row at a time through a fixed buffer, so that memory
// does not grow with the number of rows: quoted cells hold delimiters, doubled quotes and line
// breaks; a quote inside an unquoted cell is an ordinary character; LF, CR LF and CR alone end
// lines, in any mixture (the header line's is the file's). The delimiter is found from the header
// line. The text must be UTF-8, after an optional byte-order mark.
//
// Faults throw BatchFailure with the line where the bad cell (or row) starts: a quote that never
// closes, text after a closing quote, a row longer than kLongestRow, text that is not UTF-8.
class CsvReader {
  public:
    // The longest row taken, in bytes without its line end.
    static constexpr std::size_t kLongestRow = std::size_t{1} << 20;

    explicit CsvReader(ByteSource& source);

    // Reads the byte-order mark and the header line, and from them the dialect. Besides the
    // faults above, throws on an empty input, a blank header line and a header line without one
    // most frequent delimiter. Call once, first.
    void ReadHeader();
    const CsvDialect& Dialect() const { return dialect_; }

    // Reads the next row; false at the end of the input. A last line without a line end is a
    // row like the others.
    bool ReadRow();

    // The cells of the header line or of the row just read, unquoted; valid until the next read.
    const std::vector<std::string_view>& Cells() const { return cells_; }
    // The line on which it starts; the header line is 1.
    long Line() const { return rowLine_; }
    // Whether it was a blank line (nothing before its line end); it then has one empty cell.
    bool IsBlankLine() const { return blank_; }
    // How many bytes of the input have been read so far.
    std::size_t BytesRead() const { return Offset(); }

  private:
    enum class RowEnd { LineFeed, CrLf, Cr, EndOfInput };
    static constexpr int kEnd = -1;   // no more input
    static constexpr int kCrLf = -2;  // a CR LF, consumed
    static constexpr int kCr = -3;    // a CR alone, consumed

    std::optional<RowEnd> ParseRow();
    int ReadUnquotedCell(int first);
    int ReadQuotedCell(long cellLine);
    // After a CR: takes the LF that follows it, if any; kCrLf or kCr.
    int TakeCarriageReturn();
    void AppendRun(bool quoted);
    void CheckUtf8() const;

    int NextByte() {
        if (pos_ == end_ && !Refill()) {
            return kEnd;
        }
        return static_cast<unsigned char>(buffer_[pos_++]);
    }
    int PeekByte() {
        if (pos_ == end_ && !Refill()) {
            return kEnd;
        }
        return static_cast<unsigned char>(buffer_[pos_]);
    }
    bool Refill();
    // Puts bytes already read back in front of the unread ones.
    void Unread(std::string_view bytes);
    std::size_t Offset() const { return consumedBefore_ + pos_; }

    ByteSource& source_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t consumedBefore_ = 0;  // input bytes before buffer_[0]
    bool ended_ = false;              // the source has reported its end; it is not read again
    std::size_t rowStart_ = 0;        // offset of the current row's first byte
    long line_ = 1;                   // the line of the next byte
    long rowLine_ = 0;
    bool blank_ = false;
    CsvDialect dialect_;
    std::array<bool, 256> endsUnquotedRun_{};  // the delimiter, CR and LF
    std::string text_;                   // the current row's cells, unquoted, one after another
    std::vector<std::size_t> cellEnds_;  // where each cell ends in text_
    std::vector<std::string_view> cells_;
};

}  // namespace kalvora::batch
