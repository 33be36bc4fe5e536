#pragma once

#include "ui/toolkit/kernel/Control.h"

namespace kalvora::toolkit {

// A flat button drawn by its container: it never takes the focus and is never a walk stop.
class TSpeedButton : public TGraphicControl {
  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
    void CaptionChanged() override;
};

}  // namespace kalvora::toolkit
