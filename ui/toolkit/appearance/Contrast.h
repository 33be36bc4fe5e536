#pragma once

#include <QColor>

namespace kalvora::toolkit {

// Contrast as the Web Content Accessibility Guidelines (WCAG 2) measure it. The relative
// luminance of an sRGB color runs from 0 (black) to 1 (white); the contrast ratio of two colors
// is (L1 + 0.05) / (L2 + 0.05) with L1 the lighter one's, from 1 (equal) to 21 (black on white).
double RelativeLuminance(const QColor& color);
double ContrastRatio(const QColor& a, const QColor& b);

// The contrast ratio that normal-sized text needs against its background (WCAG 2, level AA).
inline constexpr double kMinimumTextContrast = 4.5;

// The contrast that a caption of a color of its own keeps as drawn on the screen: WCAG's with a
// margin. Measured on the screen, its darkest (on a dark background, lightest) pixel against
// the median of the background around it.
inline constexpr double kMinimumCaptionContrast = 4.6;
// What such a caption's color aims at against the window's color. A style draws some
// backgrounds a shade off that color (Fusion's group box is about 2 % darker inside), and the
// caption must keep kMinimumCaptionContrast there as well.
inline constexpr double kCaptionContrastAim = 4.8;

// The color in which to draw text that asks for `wanted` on `background`: `wanted` itself when
// it reaches the minimum contrast, else the color of the same hue and saturation whose
// lightness is nearest to the wanted one among those that reach it (a lighter one on a dark
// background). When no lightness reaches it, the one with the most contrast.
QColor ReadableTextColor(const QColor& wanted, const QColor& background,
                         double minimum = kMinimumTextContrast);

}  // namespace kalvora::toolkit
