#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <mutex>
#include <random>
#include <string_view>
#include <utility>

#include "base/WindowsApi.h"
#include "batch/BatchFault.h"
#include "batch/TemporaryFile.h"
#include "batch/WidePath.h"

namespace kalvora::batch {

namespace {

// The longest name of a file in a folder, in UTF-16 units.
constexpr std::size_t kLongestName = 255;
// A dot and six letters or digits.
constexpr std::size_t kSuffixLength = 7;

// The one temporary file that an interruption removes; the console twin's word arrives on a
// thread of its own.
std::mutex armedLock;
std::wstring armedPath;

std::wstring RandomSuffix() {
    static std::mt19937_64 generator(std::random_device{}() ^
                                     (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32));
    constexpr std::wstring_view kLetters =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring suffix = L".";
    for (std::size_t i = 1; i < kSuffixLength; ++i) {
        suffix += kLetters[generator() % kLetters.size()];
    }
    return suffix;
}

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        default:
            return EACCES;
    }
}

}  // namespace

struct TemporaryFile::Place {
    std::wstring Path;    // the temporary file's
    std::wstring Target;  // the target's
};

void RemoveTemporaryFileNow() {
    const std::lock_guard lock(armedLock);
    if (!armedPath.empty()) {
        // Opened for sharing its deletion: it goes once the program's handle closes.
        DeleteFileW(armedPath.c_str());
        armedPath.clear();
    }
}

TemporaryFile::TemporaryFile(const std::string& target, std::optional<unsigned>,
                             const std::string& outputName)
    : outputName_(outputName), place_(std::make_unique<Place>()) {
    // Step 1: the folder and the target's name in it, the name cut so that the temporary
    // file's fits wherever the target's does.
    place_->Target = WidePath(target);
    const std::size_t slash = place_->Target.find_last_of(L"\\/:");
    const std::size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    std::size_t stemLength = place_->Target.size() - nameStart;
    if (stemLength > kLongestName - kSuffixLength) {
        stemLength = kLongestName - kSuffixLength;
        // Not between the two halves of a surrogate pair.
        if (stemLength > 0 && IS_HIGH_SURROGATE(place_->Target[nameStart + stemLength - 1])) {
            --stemLength;
        }
    }
    const std::wstring stem = place_->Target.substr(0, nameStart + stemLength);

    // Step 2: made only if no file has the name, deletable while open.
    HANDLE handle = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        place_->Path = stem + RandomSuffix();
        handle = CreateFileW(place_->Path.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && (error = GetLastError()) != ERROR_FILE_EXISTS) {
            break;
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        throw BatchFailure({.Kind = FaultKind::CannotWriteBeside,
                            .File = outputName_,
                            .SystemError = ErrnoOf(error)});
    }
    {
        const std::lock_guard lock(armedLock);
        armedPath = place_->Path;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    file_ = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
    if (file_ == nullptr) {
        if (descriptor < 0) {
            CloseHandle(handle);
        } else {
            _close(descriptor);
        }
        RemoveTemporaryFileNow();
        Fail(ENOMEM);
    }
}

void TemporaryFile::Fail(int error) {
    throw BatchFailure(
        {.Kind = FaultKind::CannotWriteOutput, .File = outputName_, .SystemError = error});
}

void TemporaryFile::Commit() {
    std::FILE* const file = std::exchange(file_, nullptr);
    if (std::fclose(file) != 0) {
        Fail(errno);
    }
    const std::lock_guard lock(armedLock);
    if (!MoveFileExW(place_->Path.c_str(), place_->Target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        Fail(ErrnoOf(GetLastError()));
    }
    armedPath.clear();
    place_->Path.clear();
}

TemporaryFile::~TemporaryFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (!place_->Path.empty()) {
        const std::lock_guard lock(armedLock);
        DeleteFileW(place_->Path.c_str());
        armedPath.clear();
    }
}

}  // namespace kalvora::batch
