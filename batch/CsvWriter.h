#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "batch/ByteStreams.h"
#include "batch/CsvDialect.h"

namespace kalvora::batch {

// Writes CSV in a given dialect through a fixed buffer. A cell is quoted only when it holds the
// delimiter, a quote, a CR or a line feed; its quotes are then doubled. Bytes reach the sink when
// the buffer is full and on Flush(), never on destruction: what an abandoned writer holds is
// dropped.
class CsvWriter {
  public:
    // Writes the byte-order mark first when the dialect has one.
    CsvWriter(ByteSink& sink, const CsvDialect& dialect);

    // The next cell of the current row.
    void Cell(std::string_view text);
    // Ends the current row with the dialect's line end; with no cell, that is a blank line.
    void EndRow();
    // Hands everything buffered to the sink.
    void Flush();

  private:
    void Put(std::string_view bytes);
    void Put(char byte) {
        if (used_ == buffer_.size()) {
            Flush();
        }
        buffer_[used_++] = byte;
    }

    ByteSink& sink_;
    CsvDialect dialect_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool rowStarted_ = false;
    std::array<bool, 256> quoted_{};  // the bytes that make a cell quoted
};

}  // namespace kalvora::batch
