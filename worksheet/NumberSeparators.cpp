#include "worksheet/NumberSeparators.h"

#include <utility>

#include "worksheet/Utf8.h"

namespace kalvora {

namespace {

// Loaded from the regional settings on first use; replaced only on the user-interface thread.
NumberSeparators& Storage() {
    static NumberSeparators separators = ReadRegionalSeparators();
    return separators;
}

}  // namespace

const NumberSeparators& CurrentNumberSeparators() {
    return Storage();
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
