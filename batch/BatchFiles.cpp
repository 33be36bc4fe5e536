/*
 * Opens the payroll's input and output as C streams, over both Windows and POSIX. On Windows,
 * UTF-8 names go through wide paths and standard streams are switched to binary. InputFile reads a
 * named file or standard input. OutputFile writes straight to standard output or a device, or else
 * to a temporary file beside the target, which Commit gives its name. Streams are left unbuffered,
 * and every failure becomes a BatchFailure naming the file.
 */
#include "batch/BatchFiles.h"

#include <cerrno>

#include "batch/BatchFault.h"
#include "batch/FileIdentity.h"
#include "batch/OutputPlace.h"
#include "batch/TemporaryFile.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "batch/WidePath.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalvora::batch {

namespace {

bool IsStandardStream(std::string_view name) {
    return name == "-";
}

void SetBinary([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
    // Without binary mode, the C runtime would turn LF into CR LF on output and back on input.
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

// Whether a standard stream has a file behind it. A closed one would be no file at all, or,
// on POSIX, the next file opened.
bool IsOpen(std::FILE* stream) {
#ifdef _WIN32
    const int descriptor = _fileno(stream);
    // A negative value means the descriptor has no operating-system handle behind it.
    return descriptor >= 0 && _get_osfhandle(descriptor) >= 0;
#else
    // F_GETFD fails with -1 on a closed descriptor.
    return fcntl(fileno(stream), F_GETFD) != -1;
#endif
}

std::FILE* OpenForReading(const std::string& name) {
#ifdef _WIN32
    // The wide open lets a UTF-8 name reach the file system as Unicode.
    return _wfopen(WidePath(name).c_str(), L"rb");
#else
    return std::fopen(name.c_str(), "rb");
#endif
}

std::FILE* OpenForWriting(const std::string& name) {
#ifdef _WIN32
    return _wfopen(WidePath(name).c_str(), L"wb");
#else
    return std::fopen(name.c_str(), "wb");
#endif
}

}  // namespace

InputFile::InputFile(std::string_view name) : name_(name) {
    if (IsStandardStream(name)) {
        if (!IsOpen(stdin)) {
            throw BatchFailure({.Kind = FaultKind::InputNotOpen, .File = name_});
        }
        file_ = stdin;
        SetBinary(file_);
    } else {
        // Checked before opening, so a folder gets its own fault instead of an error from the open
        // or from a later read.
        if (IsFolder(name_)) {
            throw BatchFailure({.Kind = FaultKind::InputIsFolder, .File = name_});
        }
        file_ = OpenForReading(name_);
        if (file_ == nullptr) {
            throw BatchFailure(
                {.Kind = FaultKind::CannotReadInput, .File = name_, .SystemError = errno});
        }
        owned_ = true;
    }
    // The reader has its own buffer.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

InputFile::~InputFile() {
    if (owned_) {
        std::fclose(file_);
    }
}

std::optional<std::uint64_t> InputFile::Size() const {
#ifdef _WIN32
    struct _stat64 status;
    // Pipes, terminals and devices are not regular files and give no size.
    if (_fstat64(_fileno(file_), &status) != 0 || (status.st_mode & _S_IFREG) == 0) {
        return std::nullopt;
    }
#else
    struct stat status;
    if (fstat(fileno(file_), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
#endif
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    const std::size_t read = std::fread(buffer, 1, size, file_);
    // A short read without an error is the end of input. An error after some bytes were read is
    // reported on the next call, since ferror stays set.
    if (read == 0 && std::ferror(file_)) {
        throw BatchFailure(
            {.Kind = FaultKind::CannotReadInput, .File = name_, .SystemError = errno});
    }
    return read;
}

void OutputFile::RequireStandardOutput() {
    if (!IsOpen(stdout)) {
        throw BatchFailure({.Kind = FaultKind::OutputNotOpen, .File = "-"});
    }
}

OutputFile::OutputFile(std::string_view name) : name_(name) {
    if (IsStandardStream(name)) {
        RequireStandardOutput();
        file_ = stdout;
        SetBinary(file_);
    } else {
        const OutputPlace place = FindOutputPlace(name_);
        // A device, a pipe or a descriptor name is opened and written directly; anything else gets
        // a temporary file beside it.
        if (place.InPlace) {
            file_ = OpenForWriting(name_);
            if (file_ == nullptr) {
                Fail();
            }
            ownedInPlace_ = true;
        } else {
            temporary_ = std::make_unique<TemporaryFile>(place.Path, place.ReplacedMode, name_);
            file_ = temporary_->Stream();
        }
    }
    // The writer has its own buffer.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

// Only an in-place stream is closed here. Standard output is never closed, and the temporary file
// is left to temporary_.
OutputFile::~OutputFile() {
    if (ownedInPlace_) {
        std::fclose(file_);
    }
}

void OutputFile::Fail() const {
    throw BatchFailure({.Kind = FaultKind::CannotWriteOutput, .File = name_, .SystemError = errno});
}

void OutputFile::Write(const char* data, std::size_t size) {
    if (std::fwrite(data, 1, size, file_) != size) {
        Fail();
    }
}

void OutputFile::Commit() {
    if (std::fflush(file_) != 0 || std::ferror(file_)) {
        Fail();
    }
    if (temporary_) {
        temporary_->Commit();
        temporary_.reset();
    } else if (ownedInPlace_) {
        // Cleared before fclose, so the destructor never closes the stream a second time, even
        // when fclose fails and Fail throws.
        ownedInPlace_ = false;
        if (std::fclose(file_) != 0) {
            Fail();
        }
    }
    // Standard output is only flushed, never closed; no stream is used after Commit.
    file_ = nullptr;
}

}  // namespace kalvora::batch
