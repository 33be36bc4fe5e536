#include "regional/UserSeparators.h"

#include <string>

#include "regional/DesktopFormats.h"
#include "regional/LocaleSeparators.h"

namespace kalvora::regional {

NumberSeparators ReadUserSeparators() {
    // LC_ALL, then the desktop's Formats setting; without either, the environment's locale for
    // numbers (LC_NUMERIC, then LANG).
    std::string locale = OverridingLocaleName();
    if (locale.empty()) {
        locale = DesktopNumericLocale();
    }
    return ReadLocaleSeparators(locale);
}

void LoadUserSeparators() {
    SetSeparatorsReader(&ReadUserSeparators);
    ReloadNumberSeparators();
}

}  // namespace kalvora::regional
