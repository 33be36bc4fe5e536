/*
 * Declares the main window as both a toolkit form and a WorksheetView. It holds a reference member
 * for each named control the constructor looks up, the event handlers the constructor wires, and
 * the four view overrides. The references are bound in the constructor in the order they are
 * declared here, so they are usable once construction ends.
 */
#pragma once

#include <string>
#include <string_view>

#include "ui/controls/EnterAsTab.h"
#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/controls/Edit.h"
#include "ui/toolkit/controls/GroupBox.h"
#include "ui/toolkit/controls/Label.h"
#include "ui/toolkit/controls/Panel.h"
#include "ui/toolkit/kernel/Form.h"
#include "worksheet/WorksheetView.h"

namespace kalvora {

// The main window: the worksheet's fields, its three buttons, and the Enter navigator.
class TForm1 : public toolkit::TForm, public WorksheetView {
  public:
    TForm1();

    toolkit::TEdit& inMonth;
    toolkit::TEdit& transport;
    toolkit::TEdit& dapur;
    toolkit::TEdit& pln;
    toolkit::TEdit& pam;
    toolkit::TEdit& phone;
    toolkit::TEdit& spp;
    toolkit::TEdit& lain;
    toolkit::TEdit& emas;
    toolkit::TEdit& nisab;
    toolkit::TEdit& inYear;
    toolkit::TEdit& outYear;
    toolkit::TEdit& sisa;
    // The one Field shown by a label rather than an edit; the overrides special-case it.
    toolkit::TLabel& wajib;
    toolkit::TEdit& zakatMonth;
    toolkit::TEdit& zakatYear;
    toolkit::TButton& hitungButton;
    toolkit::TButton& Button1;
    toolkit::TButton& Button2;
    // It is looked up but never wired: its presence in the layout is what makes Enter move the
    // focus as Tab does in this window.
    TEnterAsTab& EnterAsTab1;

    void emasExit();
    void emasChange();
    void hitungButtonClick();
    void Button1Click();
    void Button2Click();

    // These four overrides are the whole surface through which the worksheet code sees this
    // window.
    std::string FieldText(Field field) const override;
    void SetFieldText(Field field, std::string_view text) override;
    void MoveFocus(FocusTarget target) override;
    void ShowWarning(std::string_view message) override;

  private:
    // The edit box that shows a field; wajib, a label, has none.
    toolkit::TEdit& EditOf(Field field) const;
};

}  // namespace kalvora
