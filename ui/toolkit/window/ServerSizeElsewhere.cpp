// Window systems whose sizes Qt knows as soon as they change.
#include <QWidget>

#include "ui/toolkit/window/ServerSize.h"

namespace kalvora::toolkit {

QSize SizeOnServer(const QWidget& window) {
    return window.size();
}

}  // namespace kalvora::toolkit
