/*
 * Writes CSV cells into a fixed 64 KiB buffer and hands the buffer to the sink when it fills or on
 * Flush. The constructor builds quoted_ from the delimiter, the quote, LF and CR. Cell copies a
 * cell that holds none of those bytes straight into the buffer, and otherwise wraps it in quotes
 * with each inner quote doubled. EndRow clears rowStarted_, so the next row's first cell gets no
 * delimiter in front of it.
 */
#include "batch/CsvWriter.h"

#include <algorithm>
#include <cstring>

namespace kalvora::batch {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

CsvWriter::CsvWriter(ByteSink& sink, const CsvDialect& dialect)
    : sink_(sink), dialect_(dialect), buffer_(kBufferSize) {
    for (const char c : {dialect_.Delimiter, '"', '\n', '\r'}) {
        quoted_[static_cast<unsigned char>(c)] = true;
    }
    if (dialect_.ByteOrderMark) {
        Put("\xEF\xBB\xBF");
    }
}

void CsvWriter::Put(std::string_view bytes) {
    // Bytes that do not fit flush the buffer first. A run longer than the whole buffer then goes
    // straight to the sink, and order is kept because nothing is left buffered ahead of it.
    if (buffer_.size() - used_ < bytes.size()) {
        Flush();
        if (bytes.size() > buffer_.size()) {
            sink_.Write(bytes.data(), bytes.size());
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void CsvWriter::Cell(std::string_view text) {
    if (rowStarted_) {
        Put(dialect_.Delimiter);
    }
    rowStarted_ = true;
    // Most cells are short and need no quotes: copied while they are looked at, in one pass.
    if (buffer_.size() - used_ >= text.size()) {
        char* const start = buffer_.data() + used_;
        std::size_t i = 0;
        for (; i < text.size() && !quoted_[static_cast<unsigned char>(text[i])]; ++i) {
            start[i] = text[i];
        }
        if (i == text.size()) {
            used_ += i;
            return;
        }
    } else if (std::none_of(text.begin(), text.end(),
                            [this](char c) { return quoted_[static_cast<unsigned char>(c)]; })) {
        Put(text);
        return;
    }
    Put('"');
    // Each quote is written together with the text up to it, then written once more. For example,
    // a"b becomes "a""b" once the closing quote is added.
    for (std::size_t quote = text.find('"'); quote != std::string_view::npos;
         quote = text.find('"')) {
        Put(text.substr(0, quote + 1));
        Put('"');
        text.remove_prefix(quote + 1);
    }
    Put(text);
    Put('"');
}

void CsvWriter::EndRow() {
    Put(dialect_.LineEndText());
    rowStarted_ = false;
}

void CsvWriter::Flush() {
    if (used_ > 0) {
        sink_.Write(buffer_.data(), used_);
        used_ = 0;
    }
}

}  // namespace kalvora::batch
