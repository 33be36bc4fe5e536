#pragma once

#include <cstdio>
#include <ostream>
#include <streambuf>

#include "cli/ConsoleOutput.h"

namespace kalvora {

// A C++ output stream onto a C stream (stdout, stderr); onto a Windows console through
// ConsoleOutput, so that non-ASCII text shows as it is. The program makes one only when it has
// something to say on the command line: the C++ standard streams (std::cout, ...) stay out of it,
// since their initialization would cost every start. A failed write or flush sets the stream's
// badbit, with errno telling why.
class StdioStream : public std::ostream {
  public:
    explicit StdioStream(std::FILE* file) : std::ostream(nullptr), buffer_(file) {
        rdbuf(&buffer_);
    }

  private:
    class Buffer : public std::streambuf {
      public:
        explicit Buffer(std::FILE* file) : file_(file), console_(file) {}

      protected:
        int_type overflow(int_type character) override {
            if (traits_type::eq_int_type(character, traits_type::eof())) {
                return traits_type::not_eof(character);
            }
            if (console_.IsConsole()) {
                const char text = traits_type::to_char_type(character);
                return console_.Write({&text, 1}) ? character : traits_type::eof();
            }
            return std::fputc(character, file_) == EOF ? traits_type::eof() : character;
        }
        std::streamsize xsputn(const char* text, std::streamsize count) override {
            if (console_.IsConsole()) {
                const std::string_view piece(text, static_cast<std::size_t>(count));
                return console_.Write(piece) ? count : 0;
            }
            return static_cast<std::streamsize>(
                std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
        }
        int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

      private:
        std::FILE* file_;
        ConsoleOutput console_;
    };

    Buffer buffer_;
};

}  // namespace kalvora
