#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "batch/ByteStreams.h"
#include "batch/TemporaryFile.h"

namespace kalvora::batch {

// The payroll to read: the file named (UTF-8) or, for "-", standard input; in binary, so that
// CR LF reaches the reader as it is on every system. Throws BatchFailure when the file cannot be
// opened, is a folder, or standard input is not open.
class InputFile final : public ByteSource {
  public:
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

// Where the result goes: standard output for "-"; otherwise a temporary file beside the file the
// name leads to (TemporaryFile.h), which takes that file's name only on Commit(). Until then an
// existing file of that name stays as it was, and a result written half-way never bears it. A
// device, a pipe or a name for an open descriptor (/dev/stdout) is written to directly
// (OutputPlace.h).
class OutputFile final : public ByteSink {
  public:
    // Throws BatchFailure when the output cannot be opened or its temporary file not made.
    explicit OutputFile(std::string_view name);
    // Removes the temporary file unless it was committed.
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws BatchFailure when standard output is not open. Asked before any file is opened: on
    // POSIX a closed standard output would take the next file's descriptor.
    static void RequireStandardOutput();

    void Write(const char* data, std::size_t size) override;
    // Flushes and closes the output, and gives the temporary file its name; throws BatchFailure
    // when any of it fails.
    void Commit();

  private:
    [[noreturn]] void Fail() const;

    std::string name_;
    std::unique_ptr<TemporaryFile> temporary_;
    std::FILE* file_ = nullptr;
    bool ownedInPlace_ = false;  // a device or pipe opened here
};

}  // namespace kalvora::batch
