#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/controls/Label.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora {

// The contact e-mail address: the About box's link caption and mail address (a build setting).
std::string_view ContactAddress();

// Asks the desktop to open a URL (the platform's "open"). Tests replace it to observe requests.
using UrlOpener = std::function<void(const std::string& url)>;
UrlOpener SetUrlOpener(UrlOpener opener);

// The About box: names the product, its version and a date, and offers the contact address as a
// link. Shown without being modal; OK, Enter and the close button hide it again.
class TAboutBox : public toolkit::TForm {
  public:
    TAboutBox();

    toolkit::TButton& OKButton;
    toolkit::TLabel& Copyright;

    void OKButtonClick();
    void CopyrightClick();
};

// The application's About box, set at start-up.
extern TAboutBox* AboutBox;

}  // namespace kalvora
