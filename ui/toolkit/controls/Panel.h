#pragma once

#include "ui/toolkit/kernel/Control.h"
#include "ui/toolkit/kernel/Layout.h"

namespace kalvora::toolkit {

// A container drawn as a plate with up to two one-pixel bevels and a centered caption.
class TPanel : public TWinControl {
  public:
    Bevel BevelOuter() const { return outer_; }
    Bevel BevelInner() const { return inner_; }

  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
    void CaptionChanged() override;

  private:
    Bevel outer_ = Bevel::Raised;
    Bevel inner_ = Bevel::None;
};

}  // namespace kalvora::toolkit
