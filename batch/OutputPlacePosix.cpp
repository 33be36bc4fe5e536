#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "batch/BatchFault.h"
#include "batch/OutputPlace.h"

namespace kalvora::batch {

namespace {

// As many links as the kernel follows in one path before it gives up with ELOOP.
constexpr int kMostLinks = 40;

// Names that stand for a descriptor the program holds: what is behind them (a terminal, a pipe,
// the file a shell opened for the program) must be written there, not replaced.
bool ReachesAnOpenFile(std::string_view path) {
    return path.starts_with("/proc/self/fd/") || path.starts_with("/dev/fd/") ||
           path.starts_with("/dev/std");
}

std::string LinkTarget(const std::string& link, std::size_t size) {
    std::vector<char> target(size + 1);
    const ssize_t length = readlink(link.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) > size) {
        return {};
    }
    const std::string text(target.data(), static_cast<std::size_t>(length));
    if (text.starts_with('/')) {
        return text;
    }
    // A relative target is relative to the link's own folder.
    const std::size_t slash = link.rfind('/');
    return slash == std::string::npos ? text : link.substr(0, slash + 1) + text;
}

}  // namespace

OutputPlace FindOutputPlace(const std::string& name) {
    // Step 1: follow the chain of links by hand, so that each of its names is seen.
    std::string path = name;
    struct stat status;
    for (int links = 0;; ++links) {
        if (ReachesAnOpenFile(path)) {
            return {.InPlace = true, .Path = name, .ReplacedMode = std::nullopt};
        }
        if (lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                // A name too long, a file where a folder should be: no use working first.
                throw BatchFailure(
                    {.Kind = FaultKind::CannotWriteOutput, .File = name, .SystemError = errno});
            }
            // Nothing there yet: a new file, whose making says what else is wrong (no folder).
            return {.InPlace = false, .Path = path, .ReplacedMode = std::nullopt};
        }
        if (!S_ISLNK(status.st_mode)) {
            break;
        }
        std::string target = LinkTarget(path, static_cast<std::size_t>(status.st_size));
        if (links == kMostLinks || target.empty()) {
            throw BatchFailure(
                {.Kind = FaultKind::CannotWriteOutput, .File = name, .SystemError = ELOOP});
        }
        path = std::move(target);
    }

    // Step 2: what is at the end of it.
    if (S_ISDIR(status.st_mode)) {
        throw BatchFailure({.Kind = FaultKind::OutputIsFolder, .File = name});
    }
    if (!S_ISREG(status.st_mode)) {
        // A device or a pipe cannot be replaced by a renamed file.
        return {.InPlace = true, .Path = name, .ReplacedMode = std::nullopt};
    }
    if ((status.st_mode & 0222) == 0) {
        // Root could write it, but nobody asked for it to be writable.
        throw BatchFailure({.Kind = FaultKind::OutputIsReadOnly, .File = name});
    }
    // Never the set-user-ID or set-group-ID bit: a payroll is no program.
    return {.InPlace = false, .Path = path, .ReplacedMode = status.st_mode & 0777};
}

}  // namespace kalvora::batch
