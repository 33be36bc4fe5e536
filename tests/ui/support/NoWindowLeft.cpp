/*
 * Carries out pending deferred deletions first, so widgets already scheduled for deletion do not
 * count. Then adds one failure for each top-level widget still alive, named by object name or
 * class, and whether it is shown.
 */
#include "tests/ui/support/NoWindowLeft.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

namespace kalvora::testing {

void ExpectNoTopLevelWindowLeft() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        ADD_FAILURE() << "top-level window left over: "
                      << (window->objectName().isEmpty() ? window->metaObject()->className()
                                                         : window->objectName().toStdString())
                      << (window->isVisible() ? " (shown)" : " (hidden)");
    }
}

}  // namespace kalvora::testing
