#pragma once

#include "ui/toolkit/kernel/Control.h"

namespace kalvora::toolkit {

// A caption drawn on its container. It sizes itself to its caption; with WordWrap it keeps its
// width and wraps within it. OnClick runs on a mouse click. A color of its own stays readable
// on the window's background whatever the palette (see ReadableTextColor).
class TLabel : public TGraphicControl {
  public:
    // The control this label names, for assistive technology (its "label for" relation). A
    // caption that holds "&" is not linked: Qt would make it a mnemonic.
    void LinkAsLabelOf(TControl& labeled) override;

  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
    void CaptionChanged() override;

  private:
    void LinkLabeledControl();

    bool wordWrap_ = false;
    TControl* labeled_ = nullptr;
};

}  // namespace kalvora::toolkit
