#pragma once

#include <cstddef>

namespace kalvora::batch {

// Where the CSV reader takes its bytes from.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes into `buffer` and returns how many; 0 only at the end of the
    // input. A read error throws BatchFailure.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Where the CSV writer puts its bytes.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Writes all `size` bytes, or throws BatchFailure.
    virtual void Write(const char* data, std::size_t size) = 0;
};

}  // namespace kalvora::batch
