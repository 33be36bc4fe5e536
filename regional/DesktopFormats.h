#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvora::regional {

// The user's regional settings for figures on a Linux desktop. GNOME and Plasma keep the locale
// for numbers (their Formats setting) in their own settings and hand it to programs through the
// environment (LC_NUMERIC, LANG) only at the next login; a running program that is to follow a
// change reads the setting where the desktop keeps it and watches it there.

// The desktops whose Formats setting the program follows.
enum class Desktop { Other, Gnome, Plasma };

// The desktop that a value of XDG_CURRENT_DESKTOP names: a colon-separated list, most specific
// first, of which the first "GNOME" or "KDE" counts ("ubuntu:GNOME" is GNOME).
Desktop DesktopFromList(std::string_view currentDesktop);

// The desktop the program runs on, by XDG_CURRENT_DESKTOP.
Desktop CurrentDesktop();

// The locale that the text of Plasma's settings file plasma-localerc names for numbers:
// LC_NUMERIC of the group [Formats], else LANG of that group, as Plasma exports them at login;
// empty when it names neither.
std::string PlasmaNumericLocale(std::string_view configText);

// Plasma's settings file: plasma-localerc in $XDG_CONFIG_HOME, else in ~/.config.
std::string PlasmaFormatsPath();

// GNOME's Formats setting: the key "region" of the settings schema "org.gnome.system.locale",
// which dconf keeps at this path.
inline constexpr std::string_view kGnomeRegionPath = "/system/locale/region";

// Whether a dconf change notice covers the key at `keyPath`. The notice names a prefix and the
// paths below it that changed; no paths, or one empty path, stand for the prefix itself. A path
// ending in "/" is a directory and covers every key under it.
bool DconfChangeCovers(std::string_view prefix, const std::vector<std::string>& paths,
                       std::string_view keyPath);

// The locale that the running desktop's Formats setting names for numbers. Empty on other
// desktops and on other systems, and when the setting names none (the desktop then follows the
// language, and so does the environment).
std::string DesktopNumericLocale();

}  // namespace kalvora::regional
