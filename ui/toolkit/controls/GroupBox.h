#pragma once

#include "ui/toolkit/kernel/Control.h"

namespace kalvora::toolkit {

// A framed container with a caption. It can hold the focus (arrow keys reach it) but shows no
// sign of it, and it is never a tab stop by default.
class TGroupBox : public TWinControl {
  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
    void CaptionChanged() override;
};

}  // namespace kalvora::toolkit
