#pragma once

#include <cstdio>
#include <ostream>
#include <streambuf>

namespace kalvora {

// A C++ output stream onto a C stream (stdout, stderr). The program makes one only when it has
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
        explicit Buffer(std::FILE* file) : file_(file) {}

      protected:
        int_type overflow(int_type character) override {
            if (traits_type::eq_int_type(character, traits_type::eof())) {
                return traits_type::not_eof(character);
            }
            return std::fputc(character, file_) == EOF ? traits_type::eof() : character;
        }
        std::streamsize xsputn(const char* text, std::streamsize count) override {
            return static_cast<std::streamsize>(
                std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
        }
        int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

      private:
        std::FILE* file_;
    };

    Buffer buffer_;
};

}  // namespace kalvora
