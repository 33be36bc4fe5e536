#include "ui/toolkit/appearance/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <map>
#include <string>

namespace kalvora::toolkit {

namespace {

// A family as the font database lists it, without the " [foundry]" that it adds when two
// foundries make families of the same name.
QStringView WithoutFoundry(QStringView listed) {
    const qsizetype bracket = listed.indexOf(u" [");
    return bracket > 0 && listed.endsWith(u']') ? listed.left(bracket) : listed;
}

// The resolved families of every list asked for so far. The installed families are read once,
// at the first font made, when the application's font database is up.
const QStringList& ResolvedFamilies(std::string_view families) {
    static const QStringList installed = QFontDatabase::families();
    static std::map<std::string, QStringList, std::less<>> resolved;
    auto it = resolved.find(families);
    if (it == resolved.end()) {
        it = resolved
                 .emplace(families, ResolveFamilies(
                                        QString::fromUtf8(families.data(),
                                                          static_cast<qsizetype>(families.size())),
                                        installed))
                 .first;
    }
    return it->second;
}

}  // namespace

QStringList ResolveFamilies(QStringView families, const QStringList& installed) {
    QStringList requested;
    QStringList resolved;
    for (QStringView family : families.split(u',', Qt::SkipEmptyParts)) {
        family = family.trimmed();
        if (family.isEmpty()) {
            continue;
        }
        requested << family.toString();
        for (const QString& listed : installed) {
            if (family.compare(listed, Qt::CaseInsensitive) == 0) {
                resolved << listed;
                break;
            }
            if (const QStringView name = WithoutFoundry(listed);
                family.compare(name, Qt::CaseInsensitive) == 0) {
                resolved << name.toString();  // the database picks the foundry
                break;
            }
        }
    }
    return resolved.isEmpty() ? requested : resolved;
}

QFont MakeFont(const FontChoice& choice) {
    QFont font;
    font.setFamilies(ResolvedFamilies(choice.Families));
    font.setPixelSize(choice.PixelHeight);
    font.setBold(choice.Bold);
    font.setUnderline(choice.Underline);
    return font;
}

QFont FaceFontFor(const QFont& font, QStringView text) {
    QFont face = font;
    face.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(face);
    for (const char32_t character : text.toUcs4()) {
        if (!metrics.inFontUcs4(character)) {
            return font;
        }
    }
    return face;
}

}  // namespace kalvora::toolkit
