// Systems without GNOME's settings (Windows, macOS): no Formats setting there.
#include "regional/GnomeRegion.h"

namespace kalvora::regional {

std::string GnomeRegion() {
    return {};
}

}  // namespace kalvora::regional
