#pragma once

namespace kalvora {

// Loads the separators for figures from the user's regional settings: on Linux the locale that
// the desktop's Formats setting names, when it names one, else the environment's locale; on
// other systems the user's default locale. Called at start and on every settings change.
void LoadUserNumberSeparators();

}  // namespace kalvora
