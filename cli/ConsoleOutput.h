#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kalvora {

// The length of the longest prefix of `text` that does not end inside a UTF-8 character: all of
// it, unless its last bytes start a character whose remaining bytes have not come yet. Bytes
// that are not UTF-8 count as whole characters.
std::size_t WholeUtf8Prefix(std::string_view text);

// Text for a console window. A Windows console shows the bytes that a program writes to it in
// its own code page, which is rarely UTF-8, so a non-ASCII file name in a message would come out
// garbled; text written with WriteConsoleW shows as it is. The program's text is UTF-8.
class ConsoleOutput {
  public:
    explicit ConsoleOutput(std::FILE* file) : file_(file) {}

    // Whether the C stream goes to a console window now: its handle may change when the program
    // attaches to the console of the prompt that started it. Always false outside Windows.
    bool IsConsole() const;

    // Writes UTF-8 text to the console, whole characters at a time: a character split between
    // two calls is written with the second. Returns false when the console did not take it.
    bool Write(std::string_view text);

  private:
    std::FILE* file_;
    std::string pending_;  // the start of a character whose remaining bytes are still to come
};

}  // namespace kalvora
