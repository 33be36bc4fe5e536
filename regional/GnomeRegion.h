#pragma once

#include <string>

namespace kalvora::regional {

// GNOME's Formats setting (the key "region" of "org.gnome.system.locale"), read through GSettings
// as GNOME's own programs read it: a locale name such as "id_ID.UTF-8", or empty when it is not
// set, or where GNOME's settings schema or GSettings itself is missing.
std::string GnomeRegion();

}  // namespace kalvora::regional
