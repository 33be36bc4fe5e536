/*
 * Hands Qt the program's name, version and application id from the shared identity constants, each
 * converted to QString.
 */
#include "ui/desktop/DesktopIdentity.h"

#include <QGuiApplication>

#include "cli/Identity.h"
#include "ui/toolkit/kernel/QtText.h"

namespace kalvora {

void DeclareDesktopIdentity() {
    using toolkit::ToQString;
    QCoreApplication::setApplicationName(ToQString(kProgramName));
    QCoreApplication::setApplicationVersion(ToQString(kProgramVersion));
    QGuiApplication::setDesktopFileName(ToQString(kApplicationId));
}

}  // namespace kalvora
