#include "worksheet/NumberSeparators.h"

#include <optional>
#include <utility>

namespace kalvora {

namespace {

// Empty until first loaded (by a reload at start-up, or by the first use); replaced only on the
// user-interface thread.
std::optional<NumberSeparators>& Storage() {
    static std::optional<NumberSeparators> separators;
    return separators;
}

SeparatorsReader& Reader() {
    static SeparatorsReader reader;
    return reader;
}

NumberSeparators Read() {
    const SeparatorsReader& reader = Reader();
    return reader ? reader() : NumberSeparators{};
}

}  // namespace

const NumberSeparators& CurrentNumberSeparators() {
    std::optional<NumberSeparators>& separators = Storage();
    if (!separators) {
        separators = Read();
    }
    return *separators;
}

void SetNumberSeparators(NumberSeparators separators) {
    Storage() = std::move(separators);
}

SeparatorsReader SetSeparatorsReader(SeparatorsReader reader) {
    return std::exchange(Reader(), std::move(reader));
}

void ReloadNumberSeparators() {
    Storage() = Read();
}

}  // namespace kalvora
