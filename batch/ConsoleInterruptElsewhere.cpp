/*
 * Without the Windows console twin, there is no interruption to await.
 */
#include "batch/ConsoleInterrupt.h"

namespace kalvora::batch {

void EndOnConsoleInterrupt() {}

}  // namespace kalvora::batch
