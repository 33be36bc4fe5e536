/*
 * Turns a FontChoice into a QFont: the comma-separated families become a fallback list with empty
 * entries skipped, and the height is set in pixels.
 */
#include "ui/toolkit/Fonts.h"

#include <QStringList>

#include "ui/toolkit/QtText.h"

namespace kalvora::toolkit {

QFont MakeFont(const FontChoice& choice) {
    QFont font;
    font.setFamilies(ToQString(choice.families).split(u',', Qt::SkipEmptyParts));
    font.setPixelSize(choice.pixelHeight);
    font.setBold(choice.bold);
    font.setUnderline(choice.underline);
    return font;
}

}  // namespace kalvora::toolkit
