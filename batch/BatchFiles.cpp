#include "batch/BatchFiles.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "batch/BatchError.h"
#include "batch/FileIdentity.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include "base/WindowsApi.h"

#include "batch/WidePath.h"
#else
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace kalvora::batch {

namespace {

bool IsStandardStream(std::string_view name) {
    return name == "-";
}

std::string Reason(int error) {
    return std::strerror(error);
}

void SetBinary([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

std::FILE* OpenForReading(const std::string& name) {
#ifdef _WIN32
    return _wfopen(WidePath(name).c_str(), L"rb");
#else
    return std::fopen(name.c_str(), "rb");
#endif
}

// A new file beside `name`, open for writing in binary; its name goes into `temporaryName`.
// Returns null, with errno set, when it cannot be made.
std::FILE* CreateTemporaryBeside(const std::string& name, std::string& temporaryName) {
#ifdef _WIN32
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName = name + ".tmp" + std::to_string(_getpid()) + "-" + std::to_string(attempt);
        const HANDLE handle = CreateFileW(WidePath(temporaryName).c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) {
                continue;
            }
            errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : ENOENT;
            return nullptr;
        }
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
        return _fdopen(descriptor, "wb");
    }
    errno = EEXIST;
    return nullptr;
#else
    std::string pattern = name + ".XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        return nullptr;
    }
    temporaryName = pattern;
    // mkstemp makes the file private; the result gets the permissions of the file it replaces,
    // or those of any new file.
    struct stat target;
    mode_t mode = 0;
    if (stat(name.c_str(), &target) == 0) {
        mode = target.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(descriptor, mode);
    return fdopen(descriptor, "wb");
#endif
}

// Whether `name` is something other than a regular file or a folder (a device such as
// /dev/null, a pipe): written to directly, since it cannot be replaced by a renamed file.
bool IsDeviceOrPipe([[maybe_unused]] const std::string& name) {
#ifdef _WIN32
    return false;
#else
    struct stat status;
    return stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
#endif
}

bool RenameOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
    if (MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return true;
    }
    errno = EACCES;
    return false;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

void Remove(const std::string& name) {
#ifdef _WIN32
    _wremove(WidePath(name).c_str());
#else
    std::remove(name.c_str());
#endif
}

}  // namespace

std::string InputDisplayName(std::string_view name) {
    return IsStandardStream(name) ? "standard input" : std::string(name);
}

std::string OutputDisplayName(std::string_view name) {
    return IsStandardStream(name) ? "standard output" : std::string(name);
}

InputFile::InputFile(std::string_view name) : displayName_(InputDisplayName(name)) {
    if (IsStandardStream(name)) {
        file_ = stdin;
        SetBinary(file_);
    } else {
        const std::string path(name);
        if (IsFolder(path)) {
            throw BatchError("cannot read " + displayName_ + ": it is a folder, not a file");
        }
        file_ = OpenForReading(path);
        if (file_ == nullptr) {
            throw BatchError("cannot read " + displayName_ + ": " + Reason(errno));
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

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    const std::size_t read = std::fread(buffer, 1, size, file_);
    if (read == 0 && std::ferror(file_)) {
        throw BatchError("cannot read " + displayName_ + ": " + Reason(errno));
    }
    return read;
}

OutputFile::OutputFile(std::string_view name) : name_(name), displayName_(OutputDisplayName(name)) {
    if (IsStandardStream(name)) {
        file_ = stdout;
        SetBinary(file_);
    } else {
        if (IsFolder(name_)) {
            throw BatchError("cannot write " + displayName_ + ": it is a folder, not a file");
        }
        if (IsDeviceOrPipe(name_)) {
            file_ = std::fopen(name_.c_str(), "wb");
            if (file_ == nullptr) {
                Fail("write");
            }
        } else {
            file_ = CreateTemporaryBeside(name_, temporaryName_);
            if (file_ == nullptr) {
                throw BatchError("cannot write beside " + displayName_ + ": " + Reason(errno));
            }
        }
    }
    // The writer has its own buffer.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

OutputFile::~OutputFile() {
    if (!temporaryName_.empty()) {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
        Remove(temporaryName_);
    }
}

void OutputFile::Fail(const char* action) const {
    throw BatchError(std::string("cannot ") + action + " " + displayName_ + ": " + Reason(errno));
}

void OutputFile::Write(const char* data, std::size_t size) {
    if (std::fwrite(data, 1, size, file_) != size) {
        Fail("write");
    }
}

void OutputFile::Commit() {
    if (std::fflush(file_) != 0 || std::ferror(file_)) {
        Fail("write");
    }
    if (temporaryName_.empty()) {
        return;
    }
    std::FILE* const file = std::exchange(file_, nullptr);
    if (std::fclose(file) != 0) {
        Fail("write");
    }
    if (!RenameOver(temporaryName_, name_)) {
        Fail("write");
    }
    temporaryName_.clear();
}

}  // namespace kalvora::batch
