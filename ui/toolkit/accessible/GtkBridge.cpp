/*
 * Sets NO_AT_BRIDGE=1 during construction on non-Darwin Unix, remembering any earlier value;
 * Release restores or unsets it once.
 */
#include "ui/toolkit/accessible/GtkBridge.h"

#include <QtGlobal>

namespace kalvora::toolkit {

namespace {

constexpr char kVariable[] = "NO_AT_BRIDGE";

}  // namespace

GtkBridgeOffWhileQtStarts::GtkBridgeOffWhileQtStarts() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (qEnvironmentVariableIsSet(kVariable)) {
        previous_ = qgetenv(kVariable);
    }
    // held_ is true only if the set succeeded, so elsewhere Release does nothing.
    held_ = qputenv(kVariable, "1");
#endif
}

void GtkBridgeOffWhileQtStarts::Release() {
    if (!held_) {
        return;
    }
    held_ = false;
    if (previous_) {
        qputenv(kVariable, *previous_);
    } else {
        qunsetenv(kVariable);
    }
}

}  // namespace kalvora::toolkit
