#include "batch/SpreadsheetFigure.h"

#include "worksheet/IntegerText.h"

namespace kalvora::batch {

namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes `prefix` off the front of `text` when it is there.
bool Take(std::string_view& text, std::string_view prefix) {
    if (prefix.empty() || !text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

bool TakeSpace(std::string_view& text) {
    return Take(text, " ") || Take(text, kNoBreakSpace);
}

bool TakeTrailingSpace(std::string_view& text) {
    for (const std::string_view space : {std::string_view(" "), kNoBreakSpace}) {
        if (text.ends_with(space)) {
            text.remove_suffix(space.size());
            return true;
        }
    }
    return false;
}

// The run of digits at the front of `text`, taken off it.
std::string_view TakeDigits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[count])) {
        ++count;
    }
    const std::string_view digits = text.substr(0, count);
    text.remove_prefix(count);
    return digits;
}

}  // namespace

std::optional<std::string> SpreadsheetDigits(std::string_view cell,
                                             const NumberSeparators& convention) {
    // Step 1: the spaces around it. A group or the decimals end in a digit, so no space taken
    // from the end belongs to them, even where the thousands character is a space.
    while (TakeSpace(cell)) {
    }
    while (TakeTrailingSpace(cell)) {
    }

    // Steps 2 and 3: the sign and the currency.
    std::string digits;
    if (Take(cell, "-")) {
        digits += '-';
    }
    if (cell.size() >= 2 && (cell[0] == 'R' || cell[0] == 'r') &&
        (cell[1] == 'P' || cell[1] == 'p')) {
        cell.remove_prefix(2);
        Take(cell, ".");
        TakeSpace(cell);
    }

    // Step 4: the digits, grouped only after a first group of one to three.
    const std::string_view first = TakeDigits(cell);
    if (first.empty()) {
        return std::nullopt;
    }
    digits += first;
    if (first.size() <= 3) {
        while (Take(cell, convention.GroupingChar)) {
            const std::string_view group = TakeDigits(cell);
            if (group.size() != 3) {
                return std::nullopt;
            }
            digits += group;
        }
    }

    // Step 5: decimals, all of them zeros.
    if (Take(cell, convention.DecimalChar)) {
        const std::string_view decimals = TakeDigits(cell);
        if (decimals.empty() || decimals.find_first_not_of('0') != std::string_view::npos) {
            return std::nullopt;
        }
    }
    if (!cell.empty()) {
        return std::nullopt;
    }
    return digits;
}

std::string_view WorksheetText(std::string_view cell, const NumberSeparators& convention,
                               std::string& digits) {
    if (TryTextToInteger(cell)) {
        return cell;
    }
    std::optional<std::string> spreadsheet = SpreadsheetDigits(cell, convention);
    if (!spreadsheet || !TryTextToInteger(*spreadsheet)) {
        return cell;
    }
    digits = std::move(*spreadsheet);
    return digits;
}

}  // namespace kalvora::batch
