#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace kalvora::batch {

// What makes a regular file itself whatever path leads to it: the device (on Windows the
// volume) and the file's number on it.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Index = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file open as `stream`; nothing for anything else (a terminal, a
// pipe) or when the system cannot tell.
std::optional<FileIdentity> IdentityOf(std::FILE* stream);
// The identity of the regular file at `path` (UTF-8), links followed; nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// Whether `path` (UTF-8) names an existing folder.
bool IsFolder(const std::string& path);

}  // namespace kalvora::batch
