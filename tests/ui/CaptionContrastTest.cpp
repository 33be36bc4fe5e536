// The captions whose color the program sets itself (the blue captions of the results and the
// About box's link) stay readable as drawn, under light, dark and high-contrast palettes. The
// contrast is measured from the window's pixels: the caption's most contrasting pixel (the
// darkest on a light background, the lightest on a dark one) against the median of the
// background around the caption.
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/support/Palettes.h"
#include "ui/toolkit/appearance/Contrast.h"

namespace kalvora::testing {
namespace {

// The width of the band of background around a caption that is measured.
constexpr int kBand = 3;

struct Measured {
    double Ratio = 0;
    QColor Text, Background;
};

Measured MeasureAsDrawn(const QWidget& caption) {
    QWidget& window = *caption.window();
    const QImage shot = window.grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    const QRect area(caption.mapTo(&window, QPoint(0, 0)) * scale, caption.size() * scale);
    const QRect around = area.adjusted(-kBand, -kBand, kBand, kBand) & shot.rect();

    std::vector<QColor> background;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if (!area.contains(x, y)) {
                background.push_back(shot.pixelColor(x, y));
            }
        }
    }
    const auto byLuminance = [](const QColor& a, const QColor& b) {
        return toolkit::RelativeLuminance(a) < toolkit::RelativeLuminance(b);
    };
    const auto median = background.begin() + static_cast<long>(background.size() / 2);
    std::nth_element(background.begin(), median, background.end(), byLuminance);

    Measured measured;
    measured.Background = *median;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double ratio = toolkit::ContrastRatio(shot.pixelColor(x, y), *median);
            if (ratio > measured.Ratio) {
                measured.Ratio = ratio;
                measured.Text = shot.pixelColor(x, y);
            }
        }
    }
    return measured;
}

struct Scheme {
    const char* Name;
    std::function<std::optional<QPalette>()> Palette;
};

const Scheme kSchemes[] = {
    {"Fusion light",
     [] { return std::unique_ptr<QStyle>(QStyleFactory::create("Fusion"))->standardPalette(); }},
    {"dark Fusion", [] { return DarkFusionPalette(); }},
    {"qt6ct darker", [] { return Qt6ctPalette("/usr/share/qt6ct/colors/darker.conf"); }},
    {"qt6ct dusk", [] { return Qt6ctPalette("/usr/share/qt6ct/colors/dusk.conf"); }},
    {"high contrast", [] { return HighContrastPalette(); }},
};

TEST_F(MainWindowTest, CaptionsOfTheirOwnColorReachTheMinimumContrastAsDrawn) {
    about().Show();
    const std::pair<const char*, const QWidget*> captions[] = {
        {"Label14", form().Find<toolkit::TControl>("Label14").Widget()},
        {"Label15", form().Find<toolkit::TControl>("Label15").Widget()},
        {"Copyright", about().Copyright.Widget()},
    };
    for (const Scheme& scheme : kSchemes) {
        SCOPED_TRACE(scheme.Name);
        const std::optional<QPalette> palette = scheme.Palette();
        ASSERT_TRUE(palette) << "no such color scheme (tools/setup installs qt6ct)";
        const ApplicationPalette applied(*palette);
        for (const auto& [name, caption] : captions) {
            SCOPED_TRACE(name);
            const Measured measured = MeasureAsDrawn(*caption);
            std::cout << scheme.Name << ", " << name << ": " << measured.Ratio << ":1 ("
                      << measured.Text.name().toStdString() << " on "
                      << measured.Background.name().toStdString() << ")\n";
            EXPECT_GE(measured.Ratio, toolkit::kMinimumCaptionContrast);
        }
    }
}

}  // namespace
}  // namespace kalvora::testing
