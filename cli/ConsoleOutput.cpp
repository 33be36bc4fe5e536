#include "cli/ConsoleOutput.h"

#include <algorithm>

#ifdef _WIN32
#include <io.h>
#include "base/WindowsApi.h"
#endif

namespace kalvora {

namespace {

// How many bytes a UTF-8 character has that starts with `lead`; 1 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    return 1;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

#ifdef _WIN32
HANDLE ConsoleHandle(std::FILE* file) {
    const int descriptor = _fileno(file);
    if (descriptor < 0) {
        return nullptr;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}
#endif

}  // namespace

std::size_t WholeUtf8Prefix(std::string_view text) {
    // Only the last three bytes can belong to an unfinished character.
    const std::size_t size = text.size();
    std::size_t start = size;
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if (!IsContinuation(byte)) {
            start = size - back;
            break;
        }
    }
    if (start == size) {
        return size;
    }
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[start]));
    return start + length > size ? start : size;
}

bool ConsoleOutput::IsConsole() const {
#ifdef _WIN32
    return ConsoleHandle(file_) != nullptr;
#else
    return false;
#endif
}

bool ConsoleOutput::Write(std::string_view text) {
#ifdef _WIN32
    const HANDLE console = ConsoleHandle(file_);
    if (console == nullptr) {
        return false;
    }
    // Whatever went through the C stream before goes first.
    std::fflush(file_);
    pending_.append(text);
    const std::size_t whole = WholeUtf8Prefix(pending_);
    if (whole == 0) {
        return true;
    }
    const int bytes = static_cast<int>(whole);
    const int units = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, wide.data(), units);
    pending_.erase(0, whole);
    // A console takes a limited amount per call on older systems: write in pieces.
    constexpr std::size_t kPiece = 8192;
    for (std::size_t offset = 0; offset < wide.size(); offset += kPiece) {
        const std::size_t count = std::min(kPiece, wide.size() - offset);
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + offset, static_cast<DWORD>(count), &written,
                           nullptr)) {
            return false;
        }
    }
    return true;
#else
    (void)text;
    return false;
#endif
}

}  // namespace kalvora
