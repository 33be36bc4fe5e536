#pragma once

#include <stdexcept>
#include <string>

namespace kalvora::batch {

// The batch cannot go on: the output cannot be written, or a file cannot be opened. The message
// is the whole line for the user, without the program's name in front.
class BatchError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The input cannot be used: the message says why, and Line() where (1 for the header line), or
// 0 when the fault belongs to no line (an empty input).
class InputError : public std::runtime_error {
  public:
    InputError(long line, const std::string& message) : std::runtime_error(message), line_(line) {}
    long Line() const { return line_; }

  private:
    long line_;
};

}  // namespace kalvora::batch
