#include "ui/toolkit/appearance/Contrast.h"

#include <algorithm>
#include <cmath>

namespace kalvora::toolkit {

namespace {

// An sRGB channel (0-255) as linear light, by WCAG 2's definition of relative luminance.
double Linear(int channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextColor(const QColor& wanted, const QColor& background, double minimum) {
    if (ContrastRatio(wanted, background) >= minimum) {
        return wanted;
    }
    int hue = 0, saturation = 0, lightness = 0, alpha = 0;
    wanted.getHsl(&hue, &saturation, &lightness, &alpha);
    const auto withLightness = [&](int l) {
        return QColor::fromHsl(hue, saturation, l, alpha).toRgb();
    };
    // 1. Outward from the wanted lightness, the lighter side first at each distance.
    for (int distance = 1; distance <= 255; ++distance) {
        for (int l : {lightness + distance, lightness - distance}) {
            if (l >= 0 && l <= 255 && ContrastRatio(withLightness(l), background) >= minimum) {
                return withLightness(l);
            }
        }
    }
    // 2. None is readable enough: the lightness with the most contrast.
    QColor best = wanted;
    for (int l = 0; l <= 255; ++l) {
        if (ContrastRatio(withLightness(l), background) > ContrastRatio(best, background)) {
            best = withLightness(l);
        }
    }
    return best;
}

}  // namespace kalvora::toolkit
