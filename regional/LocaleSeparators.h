#pragma once

#include <string>
#include <string_view>

#include "worksheet/NumberSeparators.h"

namespace kalvora::regional {

// The separators of the locale named `localeName` (on POSIX systems a name as `newlocale` takes
// it, e.g. "id_ID.UTF-8"; on Windows a locale name, e.g. "id-ID"), or of the user's default locale
// when the name is empty (on POSIX systems the locale that the environment selects for
// LC_NUMERIC). A locale that cannot be loaded gives the defaults; each setting goes through
// SeparatorsFromSettings.
NumberSeparators ReadLocaleSeparators(std::string_view localeName = {});

// The locale that the environment sets for every category, overriding the desktop's Formats
// setting as it overrides LC_NUMERIC: LC_ALL when set and not empty. Empty when there is none,
// and on Windows, whose programs read the user's default locale only.
std::string OverridingLocaleName();

// The pair made of the two settings as the platform gives them (UTF-8). Each setting that is not
// exactly one character is replaced by its default ("," and "."). When the two characters are
// then the same (a decimal comma with no thousands separator gives "," twice), figures could not
// be read, so one of them changes to whichever of "," and "." the other is not, preferring its
// own default: the one that was replaced by its default, or the grouping character when both
// came from the settings (the decimal character decides what a figure is worth). Both defaults
// differ, so two replaced settings never collide.
NumberSeparators SeparatorsFromSettings(std::string_view grouping, std::string_view decimal);

// `setting` (UTF-8) when it is exactly one character (one code point), else `fallback`.
std::string SeparatorOrDefault(std::string_view setting, std::string_view fallback);

}  // namespace kalvora::regional
