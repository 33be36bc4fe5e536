/*
 * Gives the identity of a regular file, from an open stream or from a path. On Windows it combines
 * a handle's volume serial number with its 64-bit file index. Elsewhere it uses stat's device and
 * inode numbers. Folders, devices, pipes and failed queries all yield nothing. IsFolder asks the
 * same system sources whether a path is a folder.
 */
#include "batch/FileIdentity.h"

#ifdef _WIN32
#include <io.h>
#include "base/WindowsApi.h"

#include "batch/WidePath.h"
#else
#include <sys/stat.h>
#endif

namespace kalvora::batch {

#ifdef _WIN32

namespace {

std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information;
    // Character devices and pipes fail the disk-type test. Folders are excluded by their
    // attribute.
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(std::FILE* stream) {
    return IdentityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    // An access mask of 0 opens the file only to query it. Sharing every mode lets files that
    // other programs hold open still be opened. Backup semantics lets a folder open at all, and
    // IdentityOfHandle then rejects it.
    const HANDLE handle = CreateFileW(WidePath(path).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const std::optional<FileIdentity> identity = IdentityOfHandle(handle);
    // The handle is closed before the identity is returned, whatever the result.
    CloseHandle(handle);
    return identity;
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

#else

namespace {

std::optional<FileIdentity> IdentityOfStatus(const struct stat& status) {
    // S_ISREG excludes folders, devices, pipes and sockets.
    if (!S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(std::FILE* stream) {
    struct stat status;
    if (fstat(fileno(stream), &status) != 0) {
        return std::nullopt;
    }
    return IdentityOfStatus(status);
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat status;
    // stat follows symbolic links, so a link to a regular file gives that file's identity.
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return IdentityOfStatus(status);
}

bool IsFolder(const std::string& path) {
    struct stat status;
    // A path that cannot be stat'ed, for example a missing one, is not a folder.
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

#endif

}  // namespace kalvora::batch
