#include "batch/CsvReader.h"

#include <algorithm>
#include <string>

#include "batch/BatchFault.h"
#include "batch/DelimiterScan.h"
#include "batch/Utf8Validation.h"

namespace kalvora::batch {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How many lines end in `text`: at each LF, and at each CR that no LF follows.
long LineBreaks(std::string_view text) {
    long breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++breaks;
        }
    }
    return breaks;
}

[[noreturn]] void Refuse(FaultKind kind, long line) {
    throw BatchFailure({.Kind = kind, .Line = line});
}

}  // namespace

CsvReader::CsvReader(ByteSource& source) : source_(source), buffer_(kBufferSize) {}

bool CsvReader::Refill() {
    consumedBefore_ += end_;
    pos_ = end_ = 0;
    // A row still going on past the limit (plus a line end) can only be too long.
    if (Offset() - rowStart_ > kLongestRow + 2) {
        Refuse(FaultKind::RowTooLong, rowLine_);
    }
    if (ended_) {
        return false;
    }
    end_ = source_.Read(buffer_.data(), buffer_.size());
    ended_ = end_ == 0;
    return !ended_;
}

void CsvReader::Unread(std::string_view bytes) {
    const std::size_t offset = Offset() - bytes.size();
    std::vector<char> joined(bytes.begin(), bytes.end());
    joined.insert(joined.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(end_));
    end_ = joined.size();
    joined.resize(std::max(joined.size(), kBufferSize));
    buffer_ = std::move(joined);
    pos_ = 0;
    consumedBefore_ = offset;
}

void CsvReader::ReadHeader() {
    // Step 1: the byte-order mark.
    std::string raw;
    while (raw.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(raw)) {
        const int byte = NextByte();
        if (byte == kEnd) {
            break;
        }
        raw.push_back(static_cast<char>(byte));
    }
    dialect_.ByteOrderMark = raw == kByteOrderMark;
    Unread(dialect_.ByteOrderMark ? "" : raw);

    // Step 2: the header line's bytes, counting the candidate delimiters on the way; then they
    // go back to be read as a row.
    rowStart_ = Offset();
    rowLine_ = 1;
    raw.clear();
    DelimiterScan scan;
    for (int byte = NextByte(); byte != kEnd; byte = NextByte()) {
        raw.push_back(static_cast<char>(byte));
        if (!scan.Take(static_cast<char>(byte))) {
            break;
        }
    }
    Unread(raw);
    if (raw.empty()) {
        Refuse(FaultKind::EmptyFile, 0);
    }
    if (raw == "\n" || raw == "\r") {
        Refuse(FaultKind::BlankHeader, 1);
    }

    // Step 3: what keeps the delimiter from being found says so first: a quoted cell that never
    // closes (it took the rest of the file), text that is not UTF-8.
    if (scan.InQuotedCell()) {
        Refuse(FaultKind::QuoteNeverClosed, 1 + LineBreaks(raw.substr(0, scan.QuotedCellStart())));
    }
    if (const std::size_t bad = InvalidUtf8Offset(raw); bad != std::string::npos) {
        Refuse(FaultKind::NotUtf8, 1 + LineBreaks(raw.substr(0, bad)));
    }

    // Step 4: the delimiter.
    const std::optional<char> delimiter = scan.Delimiter();
    if (!delimiter) {
        throw BatchFailure({.Kind = FaultKind::UnclearDelimiter,
                            .Line = 1,
                            .Counts = {scan.Commas(), scan.Semicolons(), scan.Tabs()}});
    }
    dialect_.Delimiter = *delimiter;
    for (const char c : {*delimiter, '\n', '\r'}) {
        endsUnquotedRun_[static_cast<unsigned char>(c)] = true;
    }

    // Step 5: the header line as a row; its line end is the file's.
    const std::optional<RowEnd> end = ParseRow();
    dialect_.Lines = end == RowEnd::CrLf ? LineEnd::CrLf
                     : end == RowEnd::Cr ? LineEnd::Cr
                                         : LineEnd::Lf;
}

bool CsvReader::ReadRow() {
    return ParseRow().has_value();
}

std::optional<CsvReader::RowEnd> CsvReader::ParseRow() {
    text_.clear();
    cellEnds_.clear();
    cells_.clear();
    rowStart_ = Offset();
    rowLine_ = line_;
    blank_ = false;

    int byte = NextByte();
    if (byte == kEnd) {
        return std::nullopt;
    }
    if (byte == '\n' || byte == '\r') {
        blank_ = true;
    }
    // Each cell leaves `byte` at what ended it: the delimiter, a line end, or the end of input.
    for (;;) {
        byte = byte == '"' ? ReadQuotedCell(line_) : ReadUnquotedCell(byte);
        cellEnds_.push_back(text_.size());
        if (byte != dialect_.Delimiter) {
            break;
        }
        byte = NextByte();
    }
    const RowEnd end = byte == kEnd    ? RowEnd::EndOfInput
                       : byte == kCrLf ? RowEnd::CrLf
                       : byte == kCr   ? RowEnd::Cr
                                       : RowEnd::LineFeed;
    const std::size_t lineEndLength = end == RowEnd::CrLf ? 2 : end == RowEnd::EndOfInput ? 0 : 1;
    if (Offset() - rowStart_ - lineEndLength > kLongestRow) {
        Refuse(FaultKind::RowTooLong, rowLine_);
    }
    if (end != RowEnd::EndOfInput) {
        ++line_;
    }
    CheckUtf8();

    std::size_t begin = 0;
    for (const std::size_t cellEnd : cellEnds_) {
        cells_.emplace_back(text_.data() + begin, cellEnd - begin);
        begin = cellEnd;
    }
    return end;
}

// Copies the run of ordinary bytes at the read position straight from the buffer: up to a quote,
// a CR or a line feed in a quoted cell, up to the delimiter, a CR or a line feed in an unquoted
// one.
void CsvReader::AppendRun(bool quoted) {
    const char* const begin = buffer_.data() + pos_;
    const char* const end = buffer_.data() + end_;
    const char* p = begin;
    if (quoted) {
        while (p != end && *p != '"' && *p != '\n' && *p != '\r') {
            ++p;
        }
    } else {
        while (p != end && !endsUnquotedRun_[static_cast<unsigned char>(*p)]) {
            ++p;
        }
    }
    text_.append(begin, p);
    pos_ += static_cast<std::size_t>(p - begin);
}

int CsvReader::TakeCarriageReturn() {
    if (PeekByte() == '\n') {
        NextByte();
        return kCrLf;
    }
    return kCr;
}

int CsvReader::ReadUnquotedCell(int byte) {
    for (;;) {
        if (byte == dialect_.Delimiter || byte == '\n' || byte == kEnd) {
            return byte;
        }
        if (byte == '\r') {
            return TakeCarriageReturn();
        }
        --pos_;  // the byte is still in the buffer: the run starts with it
        AppendRun(false);
        byte = NextByte();
    }
}

int CsvReader::ReadQuotedCell(long cellLine) {
    for (;;) {
        AppendRun(true);
        const int byte = NextByte();
        if (byte == kEnd) {
            Refuse(FaultKind::QuoteNeverClosed, cellLine);
        }
        if (byte == '"') {
            if (PeekByte() != '"') {
                break;
            }
            NextByte();  // a doubled quote stands for one
        } else if (byte == '\n' || (byte == '\r' && PeekByte() != '\n')) {
            ++line_;  // LF, CR LF (at its LF) and CR alone each end a line
        }
        text_.push_back(static_cast<char>(byte));
    }
    const int after = NextByte();
    if (after == dialect_.Delimiter || after == '\n' || after == kEnd) {
        return after;
    }
    if (after == '\r') {
        return TakeCarriageReturn();
    }
    Refuse(FaultKind::TextAfterClosingQuote, cellLine);
}

void CsvReader::CheckUtf8() const {
    // The bytes as they are in the file, not the cells run together: a sequence split by a
    // delimiter, a quote or a line end is refused. Each cell is checked on its own; within one,
    // only the enclosing quotes and one of each doubled quote are gone, so no two bytes meet
    // that did not in the file. A row of ASCII alone, as most are, is well-formed however split.
    if (IsAscii(text_)) {
        return;
    }
    std::size_t begin = 0;
    std::size_t bad = std::string::npos;
    for (const std::size_t cellEnd : cellEnds_) {
        const std::size_t offset =
            InvalidUtf8Offset(std::string_view(text_).substr(begin, cellEnd - begin));
        if (offset != std::string::npos) {
            bad = begin + offset;
            break;
        }
        begin = cellEnd;
    }
    if (bad == std::string::npos) {
        return;
    }
    // Within a row, every line end of the file is inside a quoted cell and so in text_.
    Refuse(FaultKind::NotUtf8, rowLine_ + LineBreaks(std::string_view(text_).substr(0, bad)));
}

}  // namespace kalvora::batch
