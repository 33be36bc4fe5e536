#pragma once

class QString;
class QWidget;

namespace kalvora::toolkit {

// Says `message` to assistive technology on behalf of the focused control `origin`, without
// moving the focus. Through AT-SPI it is the application's one notification: an object outside
// every window's tree of controls, shown with the message as its name, which Orca speaks as it
// appears, alone, wherever the focus is; its name still answers once the origin's window has
// closed. Qt passes
// no notification to UI Automation; on Windows the message is a text value of the origin, which Qt
// raises as UI Automation's notification event.
void Notify(QWidget& origin, const QString& message);

}  // namespace kalvora::toolkit
