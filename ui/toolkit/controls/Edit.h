#pragma once

#include <string>
#include <string_view>

#include "ui/toolkit/kernel/Control.h"

class QLineEdit;

namespace kalvora::toolkit {

// A single-line edit box, of any length, that takes no drops. It keeps the arrow keys for its
// caret; Tab, Enter and Esc go to its window. Its caption is its text; a text set by the program
// shows from its first character.
class TEdit : public TWinControl {
  public:
    TEdit() { SetTabStop(true); }

    // The text as the widget shows it, edited by the user or not; the caption is the text.
    std::string Text() const;
    void SetText(std::string_view text) { SetCaption(text); }
    std::string Caption() const override { return Text(); }

    bool ReadOnly() const;
    // Selecting the whole text when the edit is entered by keyboard or program (not by mouse).
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }

    // Runs after every change of the text, whoever made it.
    Handler OnChange;

    bool KeepsKey(KeyClass keyClass) const override { return keyClass == KeyClass::Arrows; }
    bool TakesFocusOnMousePress() const override { return true; }
    void Entering(bool byMouse) override;

  protected:
    QWidget* CreateWidget(QWidget* parentWidget, const ControlRow& row) override;
    void CaptionChanged() override;

  private:
    QLineEdit* Line() const;
    bool autoSelect_ = true;
};

}  // namespace kalvora::toolkit
