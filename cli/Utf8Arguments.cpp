/*
 * Builds a null-terminated argv of UTF-8 strings from the given argv. On Windows these are
 * replaced by the wide command line converted to UTF-8, when both hold the same count.
 */
#include "cli/Utf8Arguments.h"

#ifdef _WIN32
#include "base/WindowsApi.h"
// CommandLineToArgvW; after windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <utility>
#endif

namespace kalvora {

Utf8Arguments::Utf8Arguments(int argc, const char* const* argv) : arguments_(argv, argv + argc) {
#ifdef _WIN32
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        // A count that differs leaves every argument as main got it.
        if (count == argc) {
            for (int i = 0; i < argc; ++i) {
                const int length =
                    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
                // The size includes the NUL; at least one byte keeps pop_back valid.
                std::string utf8(static_cast<std::size_t>(std::max(length, 1)), '\0');
                WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), length, nullptr, nullptr);
                utf8.pop_back();  // the terminating NUL
                arguments_[static_cast<std::size_t>(i)] = std::move(utf8);
            }
        }
        LocalFree(wide);
    }
#endif
    // Pointers are taken only once arguments_ is final, since replacing a string could move its
    // characters.
    for (const std::string& argument : arguments_) {
        pointers_.push_back(argument.c_str());
    }
    pointers_.push_back(nullptr);
}

}  // namespace kalvora
