#pragma once

#include "ui/toolkit/kernel/ButtonControl.h"

namespace kalvora::toolkit {

// A push button. Its active mark (the default-button frame) follows the focus: a focused button
// is marked, and when the focus is on anything else each button's mark is its Default flag.
// A marked button acts on Enter, a Cancel button on Esc.
class TButton : public TButtonControl {
  public:
    TButton() { SetTabStop(true); }

    bool Default() const { return default_; }
    bool Cancel() const { return cancel_; }
    int ModalResult() const { return modalResult_; }
    bool Marked() const { return marked_; }

    // Presses the button: stores its modal result in its window, then runs OnClick.
    void Click();

    void DialogKey(DialogKeyNotification& notification) override;
    bool TakesFocusOnMousePress() const override { return true; }
    // Marked when it has the focus, else its Default flag unless another button has the focus.
    void FocusMoved(const TWinControl& focused, bool focusOnAButton) override;

  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
    void CaptionChanged() override;

  private:
    void SetMarked(bool marked);

    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
    bool marked_ = false;
};

}  // namespace kalvora::toolkit
