#pragma once

#include <ostream>

#include "worksheet/DecimalDigits.h"
#include "worksheet/NumberSeparators.h"

// How GoogleTest shows the engine's records in a failure message.
namespace kalvora {

std::ostream& operator<<(std::ostream& out, const NumberSeparators& separators);
std::ostream& operator<<(std::ostream& out, const DecimalDigits& digits);

}  // namespace kalvora
