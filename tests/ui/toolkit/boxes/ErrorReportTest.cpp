/*
 * Tests the modal error box that ShowErrorReport opens, and RunGuarded, which runs a handler and
 * reports whatever it throws. A ModalBoxDriver is given its answer before the call that opens the
 * box, and the test reads what the driver saw once that call returns. RecordedErrors captures the
 * reported messages instead, so the guard table runs with no box to answer. ScopedApplicationTitle
 * swaps the global application title for one test only.
 */
#include "ui/toolkit/boxes/ErrorReport.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/toolkit/TestForms.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"
#include "ui/toolkit/kernel/ErrorGuard.h"

namespace kalvora::toolkit::testing {
namespace {

using kalvora::testing::ModalBoxDriver;

// Sets the application title for one test and puts the old one back.
class ScopedApplicationTitle {
  public:
    // The old title is read before the new one is set, so the destructor can restore it.
    explicit ScopedApplicationTitle(std::string_view title) : previous_(ApplicationTitle()) {
        SetApplicationTitle(title);
    }
    // The destructor restores the title even when an assertion ends the test early, so later tests
    // see the usual title.
    ~ScopedApplicationTitle() { SetApplicationTitle(previous_); }

  private:
    std::string previous_;
};

using ErrorReportBox = ToolkitTest;

TEST_F(ErrorReportBox, CaptionedWithTheApplicationTitleStopIconOneOkButton) {
    const ScopedApplicationTitle title("Judul Aplikasi");
    ModalBoxDriver driver;
    driver.Answer(ModalBoxDriver::ClickButton("OK"));

    ShowErrorReport("'1.500.000' is not a valid integer value");

    ASSERT_EQ(driver.Seen().size(), 1u);
    const auto& box = driver.Seen().front();
    EXPECT_EQ(box.ObjectName, "ErrorReport");
    EXPECT_EQ(box.Title, "Judul Aplikasi");
    EXPECT_EQ(box.Text, "'1.500.000' is not a valid integer value.");
    EXPECT_TRUE(box.HasIcon) << "the stop icon";
    EXPECT_EQ(box.Buttons, QStringList{"OK"});
    // The box blocks the other windows while it is open, as a modal box does.
    EXPECT_TRUE(box.OthersBlocked);
}

TEST_F(ErrorReportBox, AVeryLongMessageFitsTheScreenWithItsButtonInReach) {
    const std::string quoted(36000, '7');
    ModalBoxDriver driver;
    driver.Answer([&](QWidget& box) {
        EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry()))
            << "box " << box.frameGeometry().width() << "x" << box.frameGeometry().height();
        auto* ok = box.findChild<QAbstractButton*>();
        ASSERT_NE(ok, nullptr);
        // The OK button's rectangle, mapped into the box, must lie inside the box, so it stays
        // clickable after the box has been fitted to the screen.
        EXPECT_TRUE(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())));
        ModalBoxDriver::ClickButton("OK")(box);
    });

    ShowErrorReport("'" + quoted + "' is not a valid integer value");

    ASSERT_EQ(driver.Seen().size(), 1u);
    // Zero-width spaces (U+200B) are removed first, because the box text may have them inserted as
    // break opportunities.
    const QString shown = QString(driver.Seen().front().Text).remove(QChar(0x200B));
    EXPECT_TRUE(shown.startsWith("'7777777777"));
    EXPECT_TRUE(shown.contains(u'\u2026'));
    EXPECT_TRUE(shown.endsWith("7777' is not a valid integer value."));
}

TEST_F(ErrorReportBox, EnterDismissesIt) {
    ModalBoxDriver driver;
    driver.Answer(ModalBoxDriver::PressKey(Qt::Key_Return));

    // The text ends in a closing parenthesis and is shown without an added full stop.
    ShowErrorReport("(already punctuated)");

    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen().front().Text, "(already punctuated)");
    // No answer is left waiting once Return has closed the box.
    EXPECT_EQ(driver.Pending(), 0);
}

// Like the program's errors: derived from std::exception, with a message of its own.
class OwnError : public std::exception {
  public:
    explicit OwnError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

struct GuardRow {
    const char* Name;
    std::function<void()> Handler;
    bool Completes;
    // With null, any non-empty message passes, because a thrown int carries no text to compare.
    const char* Reported;  // null: the message is the guard's own choice
};

const GuardRow kGuardRows[] = {
    {"returns normally", [] {}, true, nullptr},
    {"an error class of the program's own",
     [] { throw OwnError("'x' is not a valid integer value"); }, false,
     "'x' is not a valid integer value"},
    {"std::exception", [] { throw std::runtime_error("runtime failure"); }, false,
     "runtime failure"},
    {"unknown exception", [] { throw 42; }, false, nullptr},
};

TEST_F(ErrorReportBox, GuardCatchesEveryExceptionAndReportsIt) {
    for (const GuardRow& row : kGuardRows) {
        SCOPED_TRACE(row.Name);
        // A recorder is made for each row, so each row counts only its own reports.
        RecordedErrors errors;

        // RunGuarded returns true only when the handler returns normally; a throw of any type,
        // even int 42, is caught and gives false.
        EXPECT_EQ(RunGuarded(row.Handler), row.Completes);

        if (row.Completes) {
            EXPECT_TRUE(errors.Messages().empty());
            continue;
        }
        ASSERT_EQ(errors.Messages().size(), 1u);
        if (row.Reported != nullptr) {
            EXPECT_EQ(errors.Messages().front(), row.Reported);
        } else {
            EXPECT_FALSE(errors.Messages().front().empty());
        }
    }
}

// With no recorder in place, the guard opens the real ErrorReport box, and the test goes on after
// it.
TEST_F(ErrorReportBox, GuardShowsTheRealReportAndTheProgramGoesOn) {
    ModalBoxDriver driver;
    driver.Answer(ModalBoxDriver::ClickButton("OK"));

    const bool completed = RunGuarded([] { throw OwnError("'abc' is not a valid integer value"); });

    EXPECT_FALSE(completed);
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen().front().ObjectName, "ErrorReport");
    EXPECT_EQ(driver.Seen().front().Text, "'abc' is not a valid integer value.");
}

}  // namespace
}  // namespace kalvora::toolkit::testing
