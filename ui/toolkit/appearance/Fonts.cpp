#include "ui/toolkit/appearance/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <map>
#include <optional>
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
    // A new font starts as a copy of the default one: everything it asks for is set here.
    font.setStyleStrategy(QFont::PreferDefault);
    font.setFamilies(ResolvedFamilies(choice.Families));
    font.setPixelSize(choice.PixelHeight);
    font.setBold(choice.Bold);
    font.setUnderline(choice.Underline);
    return font;
}

void UseAsDefaultFont(const FontChoice& choice) {
    // A class font set here outlives the new default: QGuiApplication::setFont, unlike
    // QApplication::setFont, keeps the fonts of the classes.
    for (const char* className : {"QDialog", "QMenu", "QTipLabel"}) {
        QApplication::setFont(QApplication::font(className), className);
    }
    QFont face = MakeFont(choice);
    face.setStyleStrategy(QFont::NoFontMerging);
    QGuiApplication::setFont(face);
}

QFont FaceFontFor(const QFont& font, QStringView text) {
    QFont face = font;
    face.setStyleStrategy(QFont::NoFontMerging);
    // Which characters each face has, as asked so far: captions share most of their characters.
    static QHash<QString, QHash<char32_t, bool>> known;
    QHash<char32_t, bool>& has = known[face.key()];
    std::optional<QFontMetrics> metrics;
    for (const char32_t character : text.toUcs4()) {
        auto it = has.constFind(character);
        if (it == has.constEnd()) {
            if (!metrics) {
                metrics.emplace(face);
            }
            it = has.insert(character, metrics->inFontUcs4(character));
        }
        if (!*it) {
            return font;
        }
    }
    return face;
}

}  // namespace kalvora::toolkit
