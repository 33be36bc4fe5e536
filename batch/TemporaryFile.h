#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace kalvora::batch {

// A new file beside `target` that takes the target's name only on Commit, so that an existing
// file of that name stays as it was until the output is whole. Dropped before then, it is
// removed; so it is when the program is interrupted on the way (SIGINT, SIGTERM and SIGHUP, or
// on Windows the console twin's word, ConsoleInterrupt.h), before the program ends as the
// interruption ends it. Its name is the target's, cut where needed, and a dot and six
// characters: it fits wherever the target's name fits. One at a time in a process.
class TemporaryFile {
  public:
    // `mode`: the permission bits it gets (POSIX); without them, those of any new file.
    // Throws BatchFailure (CannotWriteBeside, naming `outputName`) when it cannot be made.
    TemporaryFile(const std::string& target, std::optional<unsigned> mode,
                  const std::string& outputName);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Open for writing, in binary, without a buffer of its own.
    std::FILE* Stream() const { return file_; }

    // Closes the file and renames it to the target; throws BatchFailure (CannotWriteOutput)
    // when either fails, and the file is then removed.
    void Commit();

  private:
    struct Place;  // where it is, as the system names it
    [[noreturn]] void Fail(int error);

    std::string outputName_;
    std::unique_ptr<Place> place_;
    std::FILE* file_ = nullptr;
};

// Removes the temporary file in being, if any: an interruption's last act. On POSIX safe in a
// signal handler.
void RemoveTemporaryFileNow();

}  // namespace kalvora::batch
