#pragma once

#include <cstddef>
#include <optional>

namespace kalvora::batch {

// Finds the delimiter of a CSV file from its header line, before the line can be split: counts
// commas, semicolons and tabs outside quoted cells, byte by byte, and tells where the line ends:
// at its first LF or CR outside quotes.
// A quote opens a quoted cell only at the start of a cell (the start of the line or right after
// one of the three candidates); elsewhere it is an ordinary character.
class DelimiterScan {
  public:
    // Takes the next byte of the header line; false when it is the LF or CR that ends it.
    bool Take(char byte);

    int Commas() const { return commas_; }
    int Semicolons() const { return semicolons_; }
    int Tabs() const { return tabs_; }

    // The candidate that occurs most often; nothing when two or three share the most (also when
    // none occurs at all).
    std::optional<char> Delimiter() const;

    // Whether the bytes taken end inside a quoted cell, and how many bytes came before its
    // opening quote.
    bool InQuotedCell() const { return state_ == State::Quoted; }
    std::size_t QuotedCellStart() const { return quotedCellStart_; }

  private:
    enum class State { CellStart, Unquoted, Quoted, QuoteInQuoted };

    // Counts `byte` when it is a candidate; whether it was.
    bool Count(char byte);

    State state_ = State::CellStart;
    std::size_t taken_ = 0;
    std::size_t quotedCellStart_ = 0;
    int commas_ = 0;
    int semicolons_ = 0;
    int tabs_ = 0;
};

}  // namespace kalvora::batch
