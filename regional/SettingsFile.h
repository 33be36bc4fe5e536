#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kalvora::regional {

// Settings files are small; anything larger is not one.
inline constexpr std::size_t kLongestSettingsFile = 1 << 20;

// The text of a desktop's settings file. Only a regular file of at most kLongestSettingsFile bytes
// is read, and it is opened without blocking, so that a FIFO, a device or a huge file put in its
// place cannot hold the program. Nothing otherwise: the setting then counts as absent.
std::optional<std::string> ReadSettingsFile(const std::string& path);

}  // namespace kalvora::regional
