// The pictures are the hand-drawn XPM sources themselves, compiled in: Qt reads XPM data without
// an image reader, so showing them loads no image-format plug-in.
#include "ui/desktop/ProgramIcon.h"

#include <QPixmap>

namespace kalvora {

namespace {
#include "packaging/icons/kalvora-16.xpm"
#include "packaging/icons/kalvora-32.xpm"
}  // namespace

const char* const* ProgramPicture32() {
    return kalvora_32;
}

QIcon ProgramIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap(kalvora_32));
    icon.addPixmap(QPixmap(kalvora_16));
    return icon;
}

}  // namespace kalvora
