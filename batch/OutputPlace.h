#pragma once

#include <optional>
#include <string>

namespace kalvora::batch {

// Where an output file named by the user is written.
struct OutputPlace {
    // A device, a pipe, or a file reached through an open descriptor (/dev/stdout,
    // /proc/self/fd/N): opened by its name and written as it is. Otherwise a temporary file
    // beside Path takes Path's name at the end.
    bool InPlace = false;
    // InPlace: the name as given. Otherwise the file that the name leads to, links followed, so
    // that a link stays a link and the file it leads to gets the result.
    std::string Path;
    // The permission bits of the regular file that the output replaces, if there is one.
    std::optional<unsigned> ReplacedMode;
};

// Throws BatchFailure (naming `name`) for a folder, and for an existing file without any write
// permission, whoever runs the program.
OutputPlace FindOutputPlace(const std::string& name);

}  // namespace kalvora::batch
