#pragma once

#include <QPalette>
#include <QString>
#include <optional>

namespace kalvora::testing {

// A dark palette as dark themes of the Fusion style set it: light text on a dark gray window.
QPalette DarkFusionPalette();

// The palette of a qt6ct color scheme file (its [ColorScheme] group: one list of "#aarrggbb"
// colors per color group, in the order of QPalette's color roles); none when the file holds no
// scheme.
std::optional<QPalette> Qt6ctPalette(const QString& schemeFile);

// A high-contrast palette: white text on black, yellow for what is highlighted and for links.
QPalette HighContrastPalette();

// Makes `palette` the application's palette for the lifetime of the object, as a change of the
// desktop's theme does while the program runs; the previous one comes back afterwards.
class ApplicationPalette {
  public:
    explicit ApplicationPalette(const QPalette& palette);
    ~ApplicationPalette();
    ApplicationPalette(const ApplicationPalette&) = delete;
    ApplicationPalette& operator=(const ApplicationPalette&) = delete;

  private:
    QPalette previous_;
};

}  // namespace kalvora::testing
