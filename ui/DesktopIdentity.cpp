/*
 * Hands the program's name, version and application id to Qt, converting each UTF-8 string_view to
 * a QString.
 */
#include "ui/DesktopIdentity.h"

#include <QGuiApplication>
#include <QString>
#include <string_view>

#include "ui/Identity.h"

namespace kalvora {

namespace {

// Passes the explicit length, so the view need not end in a null character.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void DeclareDesktopIdentity() {
    QCoreApplication::setApplicationName(ToQString(kProgramName));
    QCoreApplication::setApplicationVersion(ToQString(kProgramVersion));
    QGuiApplication::setDesktopFileName(ToQString(kApplicationId));
}

}  // namespace kalvora
