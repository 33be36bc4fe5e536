#pragma once

class QString;
class QWidget;

namespace kalvora::toolkit {

// Says `message` to assistive technology on behalf of the focused control `origin`, without
// moving the focus. Through AT-SPI it is the notification of the origin's window: an object
// outside the window's tree of controls, shown with the message as its name, which Orca speaks
// as it appears, wherever the focus is. Qt passes no notification to UI Automation; on Windows
// the message is a text value of the origin, which Qt raises as UI Automation's notification
// event.
void Notify(QWidget& origin, const QString& message);

}  // namespace kalvora::toolkit
