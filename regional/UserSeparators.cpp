#include "regional/UserSeparators.h"

#include "regional/DesktopFormats.h"
#include "regional/LocaleSeparators.h"

namespace kalvora::regional {

NumberSeparators ReadUserSeparators() {
    return ReadLocaleSeparators(DesktopNumericLocale());
}

void LoadUserSeparators() {
    SetSeparatorsReader(&ReadUserSeparators);
    ReloadNumberSeparators();
}

}  // namespace kalvora::regional
