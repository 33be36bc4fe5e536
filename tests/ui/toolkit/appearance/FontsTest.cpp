// Font choices resolved against the installed families: the face drawn stays the one Qt would
// pick from the whole list, without a fallback search for every family that is not installed.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>
#include <string>

#include "ui/toolkit/appearance/Fonts.h"

namespace kalvora::toolkit::testing {
namespace {

// Lists are compared as one comma-joined string, so a failure prints both orders in readable form.
std::string Joined(const QStringList& families) {
    return families.join(u',').toStdString();
}

struct ResolveCase {
    const char* Name;
    const char* Families;
    QStringList Installed;
    QStringList Expected;
};

// ResolveFamilies keeps only installed families, in the list's order and spelt as installed.
// Generic names such as sans-serif are dropped, and a foundry-less name covers every foundry's
// family of that name. When nothing in the list is installed, the whole list is returned, minus
// empty entries.
TEST(ResolveFamilies, KeepsTheInstalledFamiliesInTheListsOrder) {
    const ResolveCase cases[] = {
        {"first entries missing",
         "MS Sans Serif,Microsoft Sans Serif,Liberation Sans,Arial,DejaVu Sans",
         {"DejaVu Sans", "EB Garamond", "Liberation Sans"},
         {"Liberation Sans", "DejaVu Sans"}},
        {"only the last installed",
         "Garamond,EB Garamond",
         {"DejaVu Serif", "EB Garamond"},
         {"EB Garamond"}},
        {"names compare without case, spelt as installed",
         "garamond,eb garamond 12",
         {"EB Garamond", "EB Garamond 12"},
         {"EB Garamond 12"}},
        {"blanks around the commas",
         " Foo , Liberation Sans ,",
         {"Liberation Sans"},
         {"Liberation Sans"}},
        // A generic name is not a family: Qt itself takes the installed family after it.
        {"generic name before an installed family",
         "NoSuchFace,sans-serif,DejaVu Serif",
         {"DejaVu Sans", "DejaVu Serif"},
         {"DejaVu Serif"}},
        {"a family that two foundries make",
         "NoSuchFace,nimbus sans",
         {"Nimbus Sans Narrow [urw]", "Nimbus Sans [UKWN]", "Nimbus Sans [urw]"},
         {"Nimbus Sans"}},
        {"a family of one foundry",
         "Nimbus Sans [urw]",
         {"Nimbus Sans [UKWN]", "Nimbus Sans [urw]"},
         {"Nimbus Sans [urw]"}},
        {"none installed: the whole list for the platform to substitute",
         "Garamond, , serif",
         {"DejaVu Sans"},
         {"Garamond", "serif"}},
    };
    // Each case passes its own list of installed families, so the result does not depend on the
    // fonts of the machine running the test.
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Joined(ResolveFamilies(QString::fromLatin1(c.Families), c.Installed)),
                  Joined(c.Expected));
    }
}

QStringList ListedFamilies(const FontChoice& choice) {
    // The families are read by data and size, so exactly the view's characters are taken.
    // SkipEmptyParts drops empty entries, but blanks around names are kept.
    return QString::fromLatin1(choice.Families.data(), choice.Families.size())
        .split(u',', Qt::SkipEmptyParts);
}

// The font a list of families gives when Qt walks the whole list itself.
QFont UnresolvedFont(const FontChoice& choice) {
    // Everything in a FontChoice except the family list is applied as MakeFont is checked to apply
    // it, so any difference in the drawn face comes from the families alone.
    QFont font;
    font.setFamilies(ListedFamilies(choice));
    font.setPixelSize(choice.PixelHeight);
    font.setBold(choice.Bold);
    font.setUnderline(choice.Underline);
    return font;
}

bool HasBoldFace(const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&](const QString& style) {
        return QFontDatabase::bold(family, style) && !QFontDatabase::italic(family, style);
    });
}

// With the machine's own fonts: the window font and the heading's, as the windows ask for them.
TEST(MakeFont, AsksForAnInstalledFamilyAndDrawsTheFaceQtWouldPick) {
    constexpr FontChoice kHeading{
        .Families = "Garamond,EB Garamond,EB Garamond 12,serif", .PixelHeight = 19, .Bold = true};
    constexpr FontChoice kBold{.Families = kDialogFont.Families, .Bold = true};
    constexpr FontChoice kLink{.Families = kDialogFont.Families, .Underline = true};
    const std::pair<const char*, FontChoice> choices[] = {
        {"dialog", kDialogFont}, {"bold", kBold}, {"link", kLink}, {"heading", kHeading}};
    // These tests use the machine's real font database, so which branch each choice takes depends
    // on the fonts that are installed.
    const QStringList installed = QFontDatabase::families();
    for (const auto& [name, choice] : choices) {
        SCOPED_TRACE(name);
        const QFont font = MakeFont(choice);
        const QFontInfo drawn(font);
        const QFontInfo unresolved(UnresolvedFont(choice));
        // The face drawn from the resolved list must equal the face Qt picks when it walks the
        // whole list itself, so dropping the missing families changes nothing that is seen.
        EXPECT_EQ(drawn.family().toStdString(), unresolved.family().toStdString());
        EXPECT_EQ(drawn.styleName().toStdString(), unresolved.styleName().toStdString());
        EXPECT_EQ(font.pixelSize(), choice.PixelHeight);
        EXPECT_EQ(font.bold(), choice.Bold);
        EXPECT_EQ(font.underline(), choice.Underline);
        const QStringList listed = ListedFamilies(choice);
        // When no listed family is installed, MakeFont must pass the list on unchanged, as in the
        // last ResolveFamilies case.
        if (std::none_of(listed.begin(), listed.end(), [&](const QString& family) {
                return installed.contains(family, Qt::CaseInsensitive);
            })) {
            EXPECT_EQ(Joined(font.families()), Joined(listed)) << "the platform's substitute draws";
            continue;
        }
        // The comparison is case-sensitive, because ResolveFamilies returns names spelt as the
        // database spells them.
        for (const QString& family : font.families()) {
            EXPECT_TRUE(installed.contains(family)) << family.toStdString() << " is not installed";
        }
        if (choice.Bold && HasBoldFace(drawn.family())) {
            EXPECT_TRUE(QFontDatabase::bold(drawn.family(), drawn.styleName()))
                << "a bold face of its own, not " << drawn.styleName().toStdString();
        }
    }
}

struct FaceCase {
    const char* Name;
    QString Text;
    bool OwnFaceOnly;
};

TEST(FaceFontFor, HoldsTheFontToItsFaceOnlyWhenTheFaceHasEveryCharacter) {
    const QFont font = MakeFont(kDialogFont);
    QFont face = font;
    // NoFontMerging makes the metrics answer for the face alone, without any fallback face.
    face.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics faceMetrics(face);
    // Characters that no Latin face holds: CJK ideographs, one beyond the 16-bit range.
    ASSERT_FALSE(faceMetrics.inFontUcs4(U'\u4E2D'));
    ASSERT_FALSE(faceMetrics.inFontUcs4(U'\U00020000'));
    const FaceCase cases[] = {
        {"a Latin caption", "Mari Menghitung Zakat Penghasilan Anda", true},
        {"no caption", "", true},
        {"one ideograph at the end", QString::fromUtf8("Zakat \u4E2D"), false},
        {"a character beyond the 16-bit range", QString::fromUtf8("Zakat \U00020000 Anda"), false},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QFont chosen = FaceFontFor(font, c.Text);
        // Merging is turned off only when the face holds every character of the text, an empty
        // text included. Text with a missing character keeps merging, so a fallback face can draw
        // it.
        EXPECT_EQ((chosen.styleStrategy() & QFont::NoFontMerging) != 0, c.OwnFaceOnly);
        // Either way the face, family list and size stay those of the original font; only the
        // style strategy differs.
        EXPECT_EQ(QFontInfo(chosen).family().toStdString(), QFontInfo(font).family().toStdString());
        EXPECT_EQ(Joined(chosen.families()), Joined(font.families()));
        EXPECT_EQ(chosen.pixelSize(), font.pixelSize());
    }
}

}  // namespace
}  // namespace kalvora::toolkit::testing
