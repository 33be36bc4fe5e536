/*
 * Passes the desktop's numeric locale to the worksheet's separators, reloading them.
 */
#include "ui/RegionalSettings.h"

#include "ui/toolkit/DesktopFormats.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora {

void LoadUserNumberSeparators() {
    ReloadNumberSeparators(toolkit::DesktopNumericLocale());
}

}  // namespace kalvora
