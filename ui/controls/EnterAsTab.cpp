#include "ui/controls/EnterAsTab.h"

#include "ui/toolkit/controls/Button.h"
#include "ui/toolkit/kernel/Form.h"

namespace kalvora {

using toolkit::DialogKeyNotification;

TEnterAsTab::TEnterAsTab() {
    SetEnabled(false);
    SetVisible(false);
}

void TEnterAsTab::DialogKey(DialogKeyNotification& notification) {
    toolkit::TForm* window = Form();
    if (window == nullptr) {
        return;  // not inside a window: there is nobody to hand a Tab to
    }
    // Declined on a button (Enter presses it), on any other key, and while switched off.
    if (dynamic_cast<toolkit::TButtonControl*>(window->ActiveControl()) != nullptr ||
        notification.KeyCode != toolkit::vk::Enter || !enterAsTab_) {
        return;
    }
    // Otherwise the window handles a Tab with the Shift, Ctrl and Alt state of the Enter;
    // whatever it makes of it, the Enter is spent.
    DialogKeyNotification tab{.KeyCode = toolkit::vk::Tab,
                              .KeyData = 0,
                              .Result = 0,
                              .Modifiers = notification.Modifiers};
    window->DialogKey(tab);
    notification.Result = 1;
}

}  // namespace kalvora
