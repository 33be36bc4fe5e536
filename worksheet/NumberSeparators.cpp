#include "worksheet/NumberSeparators.h"

#include <optional>
#include <utility>

#include "worksheet/Utf8.h"

namespace kalvora {

namespace {

// Empty until first loaded (by a reload at start-up, or by the first use); replaced only on the
// user-interface thread.
std::optional<NumberSeparators>& Storage() {
    static std::optional<NumberSeparators> separators;
    return separators;
}

}  // namespace

const NumberSeparators& CurrentNumberSeparators() {
    std::optional<NumberSeparators>& separators = Storage();
    if (!separators) {
        separators = ReadRegionalSeparators();
    }
    return *separators;
}

void SetNumberSeparators(NumberSeparators separators) {
    Storage() = std::move(separators);
}

void ReloadNumberSeparators() {
    Storage() = ReadRegionalSeparators();
}

std::string SeparatorOrDefault(std::string_view setting, std::string_view fallback) {
    return std::string(IsSingleCodePoint(setting) ? setting : fallback);
}

}  // namespace kalvora
