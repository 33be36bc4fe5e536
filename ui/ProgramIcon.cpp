/*
 * Builds the program icon from the 32- and 16-pixel resource pictures, each added at its size.
 */
#include "ui/ProgramIcon.h"

namespace kalvora {

QIcon ProgramIcon() {
    QIcon icon;
    icon.addFile(QString::fromLatin1(kProgramIcon32), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/kalvora-16.png"), QSize(16, 16));
    return icon;
}

}  // namespace kalvora
