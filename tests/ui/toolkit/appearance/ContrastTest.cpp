// Text contrast: WCAG's luminance and ratio, and the text color chosen against a background.
#include <gtest/gtest.h>
#include <QColor>
#include <cmath>

#include "ui/toolkit/appearance/Contrast.h"

namespace kalvora::toolkit {
namespace {

// Reference values computed by hand from WCAG 2's formulas.
TEST(Contrast, RatiosOfKnownPairs) {
    struct Row {
        const char* Name;
        QColor A, B;
        double Ratio;
    };
    const Row rows[] = {
        {"black on white", Qt::black, Qt::white, 21.0},
        {"white on black (order does not matter)", Qt::white, Qt::black, 21.0},
        {"a color on itself", QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35), 1.0},
        {"pure blue on white", QColor(0, 0, 255), Qt::white, 8.5925},
        {"pure blue on Fusion's light window", QColor(0, 0, 255), QColor(0xef, 0xef, 0xef), 7.4726},
        {"pure blue on a dark window", QColor(0, 0, 255), QColor(0x35, 0x35, 0x35), 1.4275},
        {"gray 0x77 on white (just under AA)", QColor(0x77, 0x77, 0x77), Qt::white, 4.4784},
        {"low channel (linear part of sRGB)", QColor(10, 10, 10), Qt::black, 1.0607},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // The reference ratios are rounded to four decimals, and the 5e-4 tolerance absorbs that
        // rounding. For example, blue has luminance 0.0722, so blue on white is (1 + 0.05) /
        // (0.0722 + 0.05) = 8.5925.
        EXPECT_NEAR(ContrastRatio(row.A, row.B), row.Ratio, 5e-4);
    }
    EXPECT_DOUBLE_EQ(RelativeLuminance(Qt::white), 1.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(Qt::black), 0.0);
    EXPECT_NEAR(RelativeLuminance(QColor(0, 0, 255)), 0.0722, 1e-9);
}

TEST(Contrast, TheWantedColorStaysWhereItIsReadable) {
    for (const QColor background : {QColor(Qt::white), QColor(0xef, 0xef, 0xef),
                                    QColor(0xd4, 0xd0, 0xc8), QColor(0xc0, 0xe0, 0xff)}) {
        SCOPED_TRACE(background.name().toStdString());
        // Blue already reaches the minimum on each of these light backgrounds, so it is returned
        // unchanged rather than adjusted.
        EXPECT_EQ(ReadableTextColor(QColor(0, 0, 255), background), QColor(0, 0, 255));
    }
}

// Each background asks for another lightness of blue; the choice reaches the minimum, keeps the
// hue, and one step nearer to the wanted lightness would not reach it.
TEST(Contrast, ElsewhereTheNearestLightnessThatIsReadable) {
    struct Row {
        const char* Name;
        QColor Background;
        bool Lighter;
    };
    const Row rows[] = {
        {"Fusion dark window", QColor(0x35, 0x35, 0x35), true},
        {"black", Qt::black, true},
        {"dark blue", QColor(0, 0, 0x80), true},
        {"mid gray, darker side", QColor(0x9a, 0x9a, 0x9a), false},
        {"light blue", QColor(0x60, 0x60, 0xff), false},
    };
    const QColor blue(0, 0, 255);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const QColor chosen = ReadableTextColor(blue, row.Background);
        EXPECT_GE(ContrastRatio(chosen, row.Background), kMinimumTextContrast);
        EXPECT_EQ(chosen.hslHue(), blue.hslHue());
        EXPECT_EQ(chosen.hslSaturation(), blue.hslSaturation());
        // Dark backgrounds need a lighter blue, and light ones a darker blue; this checks the
        // direction of the move for each row.
        EXPECT_EQ(chosen.lightness() > blue.lightness(), row.Lighter);
        // A colour one lightness step back toward the wanted blue must fall below the minimum,
        // which proves the chosen lightness is the nearest one that passes.
        const int nearer = chosen.lightness() + (row.Lighter ? -1 : 1);
        EXPECT_LT(ContrastRatio(QColor::fromHsl(blue.hslHue(), blue.hslSaturation(), nearer),
                                row.Background),
                  kMinimumTextContrast);
    }
}

TEST(Contrast, WhereNoLightnessIsReadableTheMostContrastingOne) {
    // On gray 0x76 black reaches 4.62:1 and white 4.54:1, so nothing reaches 7:1.
    const QColor gray(0x76, 0x76, 0x76);
    const QColor chosen = ReadableTextColor(QColor(0, 0, 255), gray, 7.0);
    EXPECT_EQ(chosen, QColor(Qt::black));
    // By WCAG's formula no pair exceeds 21:1, so 25:1 cannot be reached; on a near-black
    // background white is the more contrasting choice.
    EXPECT_EQ(ReadableTextColor(QColor(0, 0, 255), QColor(0x20, 0x20, 0x20), 25.0),
              QColor(Qt::white));
}

}  // namespace
}  // namespace kalvora::toolkit
