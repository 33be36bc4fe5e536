#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "batch/ByteStreams.h"

namespace kalvora::batch::testing {

// A source over a string that hands out at most `chunk` bytes per read, so that every buffer
// boundary of the reader can be made to fall anywhere.
class StringSource final : public ByteSource {
  public:
    explicit StringSource(std::string_view text, std::size_t chunk = 1 << 16)
        : text_(text), chunk_(chunk) {}

    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min({size, chunk_, text_.size()});
        std::copy_n(text_.data(), count, buffer);
        text_.remove_prefix(count);
        return count;
    }

  private:
    std::string_view text_;
    std::size_t chunk_;
};

// A sink that keeps what it is given.
class StringSink final : public ByteSink {
  public:
    void Write(const char* data, std::size_t size) override { text_.append(data, size); }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace kalvora::batch::testing
