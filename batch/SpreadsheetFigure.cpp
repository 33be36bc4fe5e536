#include "batch/SpreadsheetFigure.h"

#include <cstring>

#include "worksheet/IntegerText.h"

namespace kalvora::batch {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` starts at `p` (before `end`); never for an empty text.
bool At(const char* p, const char* end, std::string_view text) {
    const std::size_t size = text.size();
    return size != 0 && static_cast<std::size_t>(end - p) >= size && *p == text.front() &&
           (size == 1 || std::memcmp(p + 1, text.data() + 1, size - 1) == 0);
}

// Past one space (U+0020 or U+00A0) at `p`, if there is one.
const char* SkipSpace(const char* p, const char* end) {
    if (p != end && *p == ' ') {
        return p + 1;
    }
    return At(p, end, kNoBreakSpace) ? p + kNoBreakSpace.size() : p;
}

// Before one space (U+0020 or U+00A0) that ends at `end`, if there is one.
const char* DropSpace(const char* begin, const char* end) {
    if (end != begin && end[-1] == ' ') {
        return end - 1;
    }
    const std::size_t size = kNoBreakSpace.size();
    return static_cast<std::size_t>(end - begin) >= size &&
                   std::memcmp(end - size, kNoBreakSpace.data(), size) == 0
               ? end - size
               : end;
}

// Up to nine digits, with a "-" or not: what most cells of a payroll are, and what the window
// takes whatever the digits, without reading them.
bool IsShortPlainNumber(std::string_view cell) {
    if (cell.starts_with('-')) {
        cell.remove_prefix(1);
    }
    if (cell.empty() || cell.size() > 9) {
        return false;
    }
    for (const char c : cell) {
        if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

enum class WindowsReading { Taken, Refused, Unknown };

// What the window's integer rules make of a cell, where one look tells: up to nine digits, with a
// "-" or not, are taken; a "-" or a digit first and then a character that neither of the window's
// forms allows after it (anything but a digit, or the x of "0x") is refused, as a spreadsheet's
// "15.000.000" is. Otherwise only reading it tells.
WindowsReading ReadingAtAGlance(std::string_view cell) {
    const bool negative = cell.starts_with('-');
    const std::size_t start = negative ? 1 : 0;
    if (cell.size() == start || !IsDigit(cell[start])) {
        return negative ? WindowsReading::Refused : WindowsReading::Unknown;
    }
    std::size_t end = start;
    while (end < cell.size() && IsDigit(cell[end])) {
        ++end;
    }
    if (end == cell.size()) {
        return end - start <= 9 ? WindowsReading::Taken : WindowsReading::Unknown;
    }
    const bool hexPrefix =
        !negative && end == 1 && cell[0] == '0' && (cell[1] == 'x' || cell[1] == 'X');
    return hexPrefix ? WindowsReading::Unknown : WindowsReading::Refused;
}

// SpreadsheetDigits into `digits`, whose room a payroll keeps from row to row; false for a cell
// of another form.
bool ReadSpreadsheetDigits(std::string_view cell, const NumberSeparators& convention,
                           std::string& digits) {
    digits.clear();
    const char* p = cell.data();
    const char* end = p + cell.size();

    // Step 1: the spaces around it. A group or the decimals end in a digit, so no space taken
    // from the end belongs to them, even where the thousands character is a space.
    for (const char* next = SkipSpace(p, end); next != p; next = SkipSpace(p, end)) {
        p = next;
    }
    for (const char* before = DropSpace(p, end); before != end; before = DropSpace(p, end)) {
        end = before;
    }

    // Steps 2 and 3: the sign and the currency.
    if (p != end && *p == '-') {
        digits += '-';
        ++p;
    }
    if (end - p >= 2 && (p[0] == 'R' || p[0] == 'r') && (p[1] == 'P' || p[1] == 'p')) {
        p += 2;
        if (p != end && *p == '.') {
            ++p;
        }
        p = SkipSpace(p, end);
    }

    // Step 4: the digits, grouped in threes only after a first group of one to three.
    const char* const first = p;
    while (p != end && IsDigit(*p)) {
        ++p;
    }
    if (p == first) {
        return false;
    }
    digits.append(first, p);
    const std::string_view grouping = convention.GroupingChar;
    if (p - first <= 3) {
        while (At(p, end, grouping)) {
            p += grouping.size();
            if (end - p < 3 || !IsDigit(p[0]) || !IsDigit(p[1]) || !IsDigit(p[2]) ||
                (end - p > 3 && IsDigit(p[3]))) {
                return false;
            }
            digits.append(p, 3);
            p += 3;
        }
    }

    // Step 5: decimals, all of them zeros, and nothing after them.
    if (At(p, end, convention.DecimalChar)) {
        p += convention.DecimalChar.size();
        const char* const zeros = p;
        while (p != end && *p == '0') {
            ++p;
        }
        if (p == zeros) {
            return false;
        }
    }
    return p == end;
}

}  // namespace

std::optional<std::string> SpreadsheetDigits(std::string_view cell,
                                             const NumberSeparators& convention) {
    std::string digits;
    if (!ReadSpreadsheetDigits(cell, convention, digits)) {
        return std::nullopt;
    }
    return digits;
}

std::string_view WorksheetText(std::string_view cell, const NumberSeparators& convention,
                               std::string& digits) {
    const WindowsReading reading = ReadingAtAGlance(cell);
    if (reading == WindowsReading::Taken ||
        (reading == WindowsReading::Unknown && TryTextToInteger(cell))) {
        return cell;
    }
    if (!ReadSpreadsheetDigits(cell, convention, digits) ||
        !(IsShortPlainNumber(digits) || TryTextToInteger(digits))) {
        return cell;
    }
    return digits;
}

}  // namespace kalvora::batch
