#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "worksheet/WorksheetView.h"

namespace kalvora::batch {

// The worksheet's input fields, in the order of the window's edit boxes, named as their columns
// are: inMonth, the seven expenses, emas.
inline constexpr std::size_t kInputCount = 9;
inline constexpr std::array<Field, kInputCount> kInputFields = {
    Field::inMonth, Field::transport, Field::dapur, Field::pln,  Field::pam,
    Field::phone,   Field::spp,       Field::lain,  Field::emas,
};
inline constexpr std::array<std::string_view, kInputCount> kInputNames = {
    "inMonth", "transport", "dapur", "pln", "pam", "phone", "spp", "lain", "emas",
};
// The field enumeration starts with the inputs in this order: an input's index is its field's.
static_assert([] {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (static_cast<std::size_t>(kInputFields[i]) != i) {
            return false;
        }
    }
    return true;
}());

// Where each input field is found in a row: the index of its column, or nothing when the file has
// no such column (an expense then keeps the window's starting text).
using InputColumns = std::array<std::optional<std::size_t>, kInputCount>;

// Finds the input columns by the header's names, matched without regard to ASCII case and to
// spaces and tabs around them; every other column is not an input. Throws BatchFailure (line 1)
// when inMonth or emas has no column, or when two columns name the same input.
InputColumns FindInputColumns(std::span<const std::string_view> header);

}  // namespace kalvora::batch
