#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "batch/ByteStreams.h"

namespace kalvora::batch {

// The payroll to read: the file named (UTF-8) or, for "-", standard input; in binary, so that
// CR LF reaches the reader as it is on every system.
class InputFile final : public ByteSource {
  public:
    // Throws BatchFailure when the file cannot be opened or is a folder.
    explicit InputFile(std::string_view name);
    ~InputFile() override;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override;
    std::FILE* Stream() const { return file_; }
    // The file's size in bytes when it is a regular file.
    std::optional<std::uint64_t> Size() const;

  private:
    std::string name_;
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

// Where the result goes: standard output for "-"; otherwise a new temporary file beside the file
// named (UTF-8), which takes that name only on Commit(). Until then an existing file of that name
// stays as it was, and a result written half-way never bears it. An existing device or pipe
// (/dev/null, a FIFO) is written to directly.
class OutputFile final : public ByteSink {
  public:
    // Throws BatchFailure when the temporary file cannot be made.
    explicit OutputFile(std::string_view name);
    // Removes the temporary file unless it was committed.
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(const char* data, std::size_t size) override;
    // Flushes and closes the output, and renames the temporary file to the name given; throws
    // BatchFailure when any of it fails.
    void Commit();

  private:
    [[noreturn]] void Fail() const;

    std::string name_;
    std::string temporaryName_;  // empty for standard output
    std::FILE* file_ = nullptr;
};

}  // namespace kalvora::batch
