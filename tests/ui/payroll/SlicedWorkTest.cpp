/*
 * Tests DoInSlices against a scripted piece of work. Short work finishes with no box. Longer work
 * shows a modal progress box while slices keep running. Each way of canceling returns Canceled and
 * ends the slicing, and an exception from a slice is thrown on out of DoInSlices. Ctrl+C copies
 * the box as text. ModalBoxDriver answers the box as a user would, SetUp sets the title the box is
 * expected to carry, and TearDown fails the test if any top-level window is left.
 */
#include "ui/payroll/SlicedWork.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "tests/ui/support/ModalBoxDriver.h"
#include "tests/ui/support/NoWindowLeft.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"

namespace kalvora::payroll {
namespace {

using testing::ModalBoxDriver;

// Work that goes on until told to end (or a given number of slices), counting its slices.
class ScriptedWork : public SlicedWork {
  public:
    // A negative count never reaches zero, because Advance only decrements while left_ is
    // positive, so the work runs until EndNow. With 3, the slices leave 2, 1, then 0, and the
    // third returns false.
    explicit ScriptedWork(long slices = -1) : left_(slices) {}

    bool Advance() override {
        // Counted before the failure check, so the slice that throws is counted too.
        ++done_;
        if (fail_) {
            throw std::runtime_error("disk full");
        }
        if (left_ > 0) {
            --left_;
        }
        // True asks for another slice; false ends the work as finished.
        return left_ != 0;
    }
    // 250 slices report 0.25; from 1000 slices on the fraction stays at 0.999, so the work never
    // reports itself complete while it goes on.
    double Done() const override { return done_ < 1000 ? done_ / 1000.0 : 0.999; }

    // The next Advance sees zero left and returns false, so DoInSlices ends with Finished.
    void EndNow() { left_ = 0; }
    // The next Advance throws instead of counting down.
    void FailNow() { fail_ = true; }
    long Slices() const { return done_; }

  private:
    long left_;
    long done_ = 0;
    bool fail_ = false;
};

class SlicedWorkTest : public ::testing::Test {
  protected:
    void SetUp() override { toolkit::SetApplicationTitle("Kalvora"); }
    void TearDown() override { kalvora::testing::ExpectNoTopLevelWindowLeft(); }
};

TEST_F(SlicedWorkTest, ShortWorkEndsWithoutABox) {
    ModalBoxDriver driver;
    ScriptedWork work(3);
    // Three slices end before any box appears, so the driver records nothing.
    EXPECT_EQ(DoInSlices(work, QStringLiteral("Menghitung gaji.csv…")), WorkEnd::Finished);
    EXPECT_EQ(work.Slices(), 3);
    EXPECT_TRUE(driver.Seen().empty());
}

TEST_F(SlicedWorkTest, LongWorkGoesOnInAProgressBoxUntilItIsThrough) {
    ModalBoxDriver driver;
    ScriptedWork work;
    int progress = -1;
    long slicesWhenSeen = 0;
    driver.Answer([&](QWidget& box) {
        // Taken when the box is answered, so the later comparison proves slices ran while the box
        // was up.
        slicesWhenSeen = work.Slices();
        // A positive value shows Done() reached the bar.
        progress = box.findChild<QProgressBar*>()->value();
        // Lets DoInSlices return Finished instead of running forever.
        work.EndNow();
    });

    EXPECT_EQ(DoInSlices(work, QStringLiteral("Menghitung gaji.csv…")), WorkEnd::Finished);

    ASSERT_EQ(driver.Seen().size(), 1u);
    const auto& seen = driver.Seen().front();
    EXPECT_EQ(seen.ObjectName, "ProgressBox");
    EXPECT_EQ(seen.Title, "Kalvora");
    EXPECT_EQ(seen.Text, "Menghitung gaji.csv…");
    EXPECT_EQ(seen.Buttons, QStringList{"Batal"});
    EXPECT_EQ(seen.FocusedButton, "Batal");
    EXPECT_TRUE(seen.OthersBlocked);
    EXPECT_GT(progress, 0);
    EXPECT_GT(work.Slices(), slicesWhenSeen) << "the work went on while the box was shown";
}

TEST_F(SlicedWorkTest, EveryWayOfCancelingStopsTheWork) {
    struct Row {
        const char* Name;
        ModalBoxDriver::Action Action;
    };
    const Row rows[] = {
        {"a click on Batal", ModalBoxDriver::ClickButton(QStringLiteral("Batal"))},
        {"Enter on the focused Batal", ModalBoxDriver::PressKey(Qt::Key_Return)},
        {"Space on the focused Batal", ModalBoxDriver::PressKey(Qt::Key_Space)},
        {"Esc", ModalBoxDriver::PressKey(Qt::Key_Escape)},
        {"Alt+B",
         [](QWidget&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
         }},
        {"the title bar's close button", ModalBoxDriver::CloseByTitleBar()},
    };
    for (const Row& row : rows) {
        // Labels any failure with the row's name.
        SCOPED_TRACE(row.Name);
        // A fresh driver and fresh work per row, so neither a queued answer nor a slice count
        // carries over between rows.
        ModalBoxDriver driver;
        driver.Answer(row.Action);
        ScriptedWork work;
        EXPECT_EQ(DoInSlices(work, QStringLiteral("Menghitung")), WorkEnd::Canceled);
        const long stoppedAt = work.Slices();
        // Runs any slice still queued; an unchanged count proves the cancel stopped the slicing.
        QCoreApplication::processEvents();
        EXPECT_EQ(work.Slices(), stoppedAt) << "no slice after the cancel";
        // Zero means the box was seen and its queued answer used.
        EXPECT_EQ(driver.Pending(), 0);
    }
}

TEST_F(SlicedWorkTest, AFailureClosesTheBoxAndIsThrownOn) {
    ModalBoxDriver driver;
    ScriptedWork work;
    // The slice after the answer throws while the box is shown.
    driver.Answer([&](QWidget&) { work.FailNow(); });
    EXPECT_THROW(DoInSlices(work, QStringLiteral("Menghitung")), std::runtime_error);
    EXPECT_EQ(driver.Seen().size(), 1u);
}

TEST_F(SlicedWorkTest, CtrlCCopiesTheProgressBox) {
    ModalBoxDriver driver;
    ScriptedWork work;
    QString copied;
    driver.Answer([&](QWidget&) {
        // The clipboard is read right after the key, before the work ends and the box closes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        work.EndNow();
    });
    DoInSlices(work, QStringLiteral("Memeriksa gaji.csv…"));
    // Expected copy: a rule, the title, a rule, the text, a rule, the button captions, a final
    // rule.
    const QString rule = QStringLiteral("---------------------------\n");
    EXPECT_EQ(copied,
              rule + "Kalvora\n" + rule + "Memeriksa gaji.csv…\n" + rule + "Batal\n" + rule);
}

}  // namespace
}  // namespace kalvora::payroll
