#pragma once

#include "ui/toolkit/kernel/Control.h"

namespace kalvora::toolkit {

// A picture drawn at its own size in the top-left corner of its box.
class TImage : public TGraphicControl {
  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
};

}  // namespace kalvora::toolkit
