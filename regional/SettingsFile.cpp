#include "regional/SettingsFile.h"

#if defined(_WIN32)
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kalvora::regional {

#if defined(_WIN32)

std::optional<std::string> ReadSettingsFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::u8path(path);
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > kLongestSettingsFile || error) {
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return text;
}

#else

std::optional<std::string> ReadSettingsFile(const std::string& path) {
    // 1. Open without blocking (a FIFO with no writer would wait forever), then decide on what
    //    was opened, not on what the name pointed to a moment earlier.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    std::optional<std::string> text;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::size_t>(status.st_size) <= kLongestSettingsFile) {
        // 2. Read to the end, but never past the bound: the file may grow meanwhile.
        text.emplace();
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(descriptor, buffer, sizeof buffer);
            if (got < 0) {
                text.reset();
                break;
            }
            if (got == 0) {
                break;
            }
            text->append(buffer, static_cast<std::size_t>(got));
            if (text->size() > kLongestSettingsFile) {
                text.reset();
                break;
            }
        }
    }
    close(descriptor);
    return text;
}

#endif

}  // namespace kalvora::regional
