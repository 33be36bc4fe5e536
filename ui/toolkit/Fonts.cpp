#include "ui/toolkit/Fonts.h"

#include <QStringList>

#include "ui/toolkit/QtText.h"

namespace kalvora::toolkit {

QFont MakeFont(const FontSpec& spec) {
    QFont font;
    font.setFamilies(ToQString(spec.families).split(u',', Qt::SkipEmptyParts));
    font.setPixelSize(spec.pixelHeight);
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    return font;
}

}  // namespace kalvora::toolkit
