#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "ui/toolkit/application/Application.h"

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen platform says this each time a window is raised or sized; nothing is wrong.
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    defaultHandler(type, context, message);
}

}  // namespace

// GoogleTest with a QApplication, on Qt's offscreen platform unless the run chose another, and
// the layer's services (accessible interfaces, the error report) as the program has them.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Tests that need a real X server report themselves skipped (CTest's code 77) without one.
    if (qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("No X display: skipped (tools/test provides one).");
        return 77;
    }
    defaultHandler = qInstallMessageHandler(QuietOffscreenNotices);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kalvora::toolkit::InstallToolkitServices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
