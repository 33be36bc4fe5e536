#pragma once

#include "ui/toolkit/Control.h"

namespace kalvora::toolkit {

// A caption drawn on its container. It sizes itself to its caption; with WordWrap it keeps its
// width and wraps within it. OnClick runs on a mouse click.
class TLabel : public TGraphicControl {
  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
    void CaptionChanged() override;

  private:
    bool wordWrap_ = false;
};

}  // namespace kalvora::toolkit
