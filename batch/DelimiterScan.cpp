/*
 * Finds a header line's delimiter with a four-state machine. Take counts commas, semicolons and
 * tabs outside quotes and returns false at the first CR or LF outside quotes. Delimiter then picks
 * the candidate that strictly outnumbers the other two.
 */
#include "batch/DelimiterScan.h"

namespace kalvora::batch {

bool DelimiterScan::Count(char byte) {
    switch (byte) {
        case ',':
            ++commas_;
            return true;
        case ';':
            ++semicolons_;
            return true;
        case '\t':
            ++tabs_;
            return true;
        default:
            return false;
    }
}

bool DelimiterScan::Take(char byte) {
    ++taken_;
    // Inside quotes every byte belongs to the cell, including CR, LF and candidates. A quote
    // followed by anything but a quote has closed the cell, so that byte falls through to the
    // handling outside quotes.
    switch (state_) {
        case State::Quoted:
            if (byte == '"') {
                state_ = State::QuoteInQuoted;
            }
            return true;
        case State::QuoteInQuoted:
            if (byte == '"') {  // a doubled quote stands for one
                state_ = State::Quoted;
                return true;
            }
            break;
        case State::CellStart:
            if (byte == '"') {
                state_ = State::Quoted;
                // taken_ is already counted, so subtracting one gives the number of bytes before
                // the opening quote.
                quotedCellStart_ = taken_ - 1;
                return true;
            }
            break;
        case State::Unquoted:
            break;
    }
    // Outside quotes.
    if (byte == '\n' || byte == '\r') {
        return false;
    }
    // A candidate starts a new cell. Any other byte makes the cell unquoted, so a later quote in
    // it is ordinary.
    state_ = Count(byte) ? State::CellStart : State::Unquoted;
    return true;
}

std::optional<char> DelimiterScan::Delimiter() const {
    // The candidate must strictly exceed both others. With 2 commas, 2 semicolons and 0 tabs, no
    // branch holds and the result is nothing.
    if (commas_ > semicolons_ && commas_ > tabs_) {
        return ',';
    }
    if (semicolons_ > commas_ && semicolons_ > tabs_) {
        return ';';
    }
    if (tabs_ > commas_ && tabs_ > semicolons_) {
        return '\t';
    }
    return std::nullopt;
}

}  // namespace kalvora::batch
