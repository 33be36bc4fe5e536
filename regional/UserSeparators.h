#pragma once

#include "worksheet/NumberSeparators.h"

namespace kalvora::regional {

// The separators the user's regional settings give: on Linux those of the locale that the
// desktop's Formats setting names, when it names one, else those of the environment's locale; on
// other systems those of the user's default locale.
NumberSeparators ReadUserSeparators();

// Makes ReadUserSeparators the worksheet's reader and loads the separators with it. Called once
// at start, before the first window; later changes arrive through SettingsWatcher.
void LoadUserSeparators();

}  // namespace kalvora::regional
