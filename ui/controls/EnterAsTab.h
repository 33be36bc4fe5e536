#pragma once

#include "ui/toolkit/controls/SpeedButton.h"

namespace kalvora {

// Makes Enter move the focus as Tab does, in whatever window it is placed. It reads no keys
// itself: being the window's non-windowed control it is offered every dialog key first, and it
// hands an Enter back to its window as a Tab. Enter on a push button is left to the button.
// At run time it is invisible and disabled, yet still offered every notification.
class TEnterAsTab : public toolkit::TSpeedButton {
  public:
    TEnterAsTab();

    bool EnterAsTab() const { return enterAsTab_; }
    void SetEnterAsTab(bool enterAsTab) { enterAsTab_ = enterAsTab; }

    void DialogKey(toolkit::DialogKeyNotification& notification) override;

  private:
    bool enterAsTab_ = true;
};

}  // namespace kalvora
