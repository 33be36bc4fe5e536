#pragma once

#include <QPalette>

namespace kalvora::testing {

// A dark palette as dark themes of the Fusion style set it: light text on a dark gray window.
QPalette DarkFusionPalette();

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
