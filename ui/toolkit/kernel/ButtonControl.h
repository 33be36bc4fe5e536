#pragma once

#include "ui/toolkit/kernel/Control.h"

namespace kalvora::toolkit {

// The family of button controls. The Enter navigator leaves Enter alone on any of them, and each
// is told where the focus settled after every move of its window, so that its active mark (the
// default-button frame) can follow the focus.
class TButtonControl : public TWinControl {
  public:
    // After a focus move has run to its end: `focused` holds the focus now; `focusOnAButton` says
    // whether that is a member of the family.
    virtual void FocusMoved(const TWinControl& focused, bool focusOnAButton) = 0;
};

}  // namespace kalvora::toolkit
