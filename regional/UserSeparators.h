#pragma once

#include "worksheet/NumberSeparators.h"

namespace kalvora::regional {

// The separators the user's regional settings give. On Linux those of the first locale named by
// LC_ALL (when not empty), the running desktop's Formats setting, LC_NUMERIC and LANG: the order
// of POSIX programs, with the desktop's live setting where the one it exported at login would
// be. On Windows those of the user's default locale.
NumberSeparators ReadUserSeparators();

// Makes ReadUserSeparators the worksheet's reader and loads the separators with it. Called once
// at start, before the first window; later changes arrive through SettingsWatcher.
void LoadUserSeparators();

}  // namespace kalvora::regional
