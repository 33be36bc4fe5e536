/*
 * Maps header cells to the worksheet's input fields. Each name is trimmed of spaces and tabs and
 * compared with kInputNames without regard to ASCII case. FindInputColumns records the column for
 * each input it finds. It throws when a second column names an input already found, or when
 * inMonth or emas has no column.
 */
#include "batch/InputColumns.h"

#include <string>

#include "batch/BatchFault.h"

namespace kalvora::batch {

namespace {

std::string_view Trimmed(std::string_view name) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && blank(name.back())) {
        name.remove_suffix(1);
    }
    return name;
}

bool SameName(std::string_view a, std::string_view b) {
    // Only A–Z are lowered, so other bytes, non-ASCII ones included, must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::size_t> InputOf(std::string_view columnName) {
    const std::string_view name = Trimmed(columnName);
    for (std::size_t input = 0; input < kInputCount; ++input) {
        if (SameName(name, kInputNames[input])) {
            // For example, " Dapur\t" trims to "Dapur" and matches "dapur", giving input 2.
            return input;
        }
    }
    return std::nullopt;
}

}  // namespace

InputColumns FindInputColumns(std::span<const std::string_view> header) {
    InputColumns columns;
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::optional<std::size_t> input = InputOf(header[column]);
        if (!input) {
            continue;
        }
        if (columns[*input]) {
            // Counts holds the 1-based columns of both cells: a duplicate at columns 0 and 3
            // reports {1, 4}.
            throw BatchFailure({.Kind = FaultKind::DuplicateColumn,
                                .Line = 1,
                                .Column = std::string(kInputNames[*input]),
                                .Counts = {static_cast<long>(*columns[*input] + 1),
                                           static_cast<long>(column + 1)}});
        }
        columns[*input] = column;
    }
    // The cast relies on the header's static_assert that each input's Field value equals its
    // index.
    for (const Field required : {Field::inMonth, Field::emas}) {
        const auto input = static_cast<std::size_t>(required);
        if (!columns[input]) {
            throw BatchFailure({.Kind = FaultKind::MissingColumn,
                                .Line = 1,
                                .Column = std::string(kInputNames[input])});
        }
    }
    return columns;
}

}  // namespace kalvora::batch
