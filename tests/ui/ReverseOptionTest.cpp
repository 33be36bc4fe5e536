// Qt's -reverse, given to the application object as the program starts it. The windows are
// absolute layout tables of Indonesian, which is written left to right: they stay left to right.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <vector>

#include "ui/AboutBox.h"
#include "ui/Form1.h"
#include "ui/toolkit/application/Application.h"

namespace kalvora {
namespace {

int argumentsLeft = 0;

void ExpectLeftToRight(const QWidget& window) {
    EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight) << "the window";
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        EXPECT_EQ(child->layoutDirection(), Qt::LeftToRight) << child->objectName().toStdString();
    }
}

TEST(ReverseOptionTest, TheWindowsStayLeftToRight) {
    ASSERT_EQ(argumentsLeft, 1) << "Qt did not take its options";
    // The boxes shown later (the warning box, the error report, Qt's own) follow the application.
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    TForm1 form;
    TAboutBox about;
    form.Show();
    about.Show();
    {
        SCOPED_TRACE("main window");
        ExpectLeftToRight(*form.Widget());
    }
    {
        SCOPED_TRACE("About box");
        ExpectLeftToRight(*about.Widget());
    }
}

}  // namespace
}  // namespace kalvora

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Offscreen, whatever the run's platform: nothing here needs a display.
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char reverse[] = "-reverse";
    std::vector<char*> arguments{argv[0], platform, offscreen, reverse, nullptr};
    int count = 4;
    kalvora::toolkit::TApplication application(count, arguments.data());
    kalvora::argumentsLeft = count;
    return RUN_ALL_TESTS();
}
