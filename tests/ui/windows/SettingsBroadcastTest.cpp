// The desktop's settings broadcast reaching the program's two top-level windows, as another
// thread sends it (SendMessageTimeout to HWND_BROADCAST). The separators' source is a stand-in:
// wine keeps the regional settings a process read first, whoever changes them later.
#include "base/WindowsApi.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "regional/watch/SettingsWatcher.h"
#include "tests/ui/MainWindowFixture.h"

namespace kalvora::testing {
namespace {

// The regional settings as the stand-in has them, and how often they were read.
NumberSeparators standInSettings;
int readings = 0;

NumberSeparators ReadStandInSettings() {
    ++readings;
    return standInSettings;
}

// Sees each window's settings message after the watcher's filter and before Qt handles it
// (native filters run last installed first), and notes how often the settings had been read
// by then.
class ReadingsSeenByQt : public QAbstractNativeEventFilter {
  public:
    ReadingsSeenByQt() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~ReadingsSeenByQt() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const MSG& received = *static_cast<const MSG*>(message);
        if (eventType == "windows_generic_MSG" && received.message == WM_SETTINGCHANGE) {
            Seen.push_back(readings);
        }
        return false;
    }

    std::vector<int> Seen;
};

// Broadcasts as the desktop does when a setting changes, from another thread, while this one
// goes on handling messages; returns once every window has answered.
void BroadcastSettingsChange(const wchar_t* setting) {
    std::atomic<bool> answered = false;
    std::thread desktop([&] {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(setting),
                            SMTO_ABORTIFHUNG, 10000, &result);
        answered = true;
    });
    const bool done = QTest::qWaitFor([&] { return answered.load(); }, 30000);
    desktop.join();
    ASSERT_TRUE(done) << "the broadcast did not end";
}

class SettingsBroadcastTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SetSeparatorsReader(&ReadStandInSettings);
        standInSettings = {.GroupingChar = ",", .DecimalChar = "."};
        readings = 0;
        seenByQt_ = std::make_unique<ReadingsSeenByQt>();
        watcher_ = std::make_unique<regional::SettingsWatcher>();
        about().Show();  // both top-level windows are shown
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about().Widget(), 30000));
    }
    void TearDown() override {
        watcher_.reset();
        seenByQt_.reset();
        about().Close();
        MainWindowTest::TearDown();
    }

    std::vector<int> TakeSeenByQt() { return std::exchange(seenByQt_->Seen, {}); }

  private:
    std::unique_ptr<ReadingsSeenByQt> seenByQt_;
    std::unique_ptr<regional::SettingsWatcher> watcher_;
};

// Whichever window it reaches first (the About box in front, then the main window) and
// whichever setting it names, each broadcast reads the settings once, before Qt handles it in
// any window.
TEST_F(SettingsBroadcastTest, EachBroadcastReadsTheSettingsOnceBeforeQtHandlesIt) {
    const struct {
        const char* InFront;
        const wchar_t* Setting;
    } broadcasts[] = {{"AboutBox", L"intl"}, {"Form1", L"Environment"}, {"AboutBox", nullptr}};
    int broadcast = 0;
    for (const auto& row : broadcasts) {
        SCOPED_TRACE(row.InFront);
        QWidget* front =
            std::string_view(row.InFront) == "Form1" ? form().Widget() : about().Widget();
        front->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(front, 30000));
        BroadcastSettingsChange(row.Setting);
        ++broadcast;
        EXPECT_EQ(readings, broadcast);
        const std::vector<int> seenByQt = TakeSeenByQt();
        ASSERT_GE(seenByQt.size(), 2u) << "the broadcast reaches both windows";
        for (int seen : seenByQt) {
            EXPECT_EQ(seen, broadcast) << "read before Qt handles it, and only once";
        }
    }
}

// Figures written before the broadcast keep their characters; the next calculation uses the
// new ones.
TEST_F(SettingsBroadcastTest, FiguresAfterTheBroadcastUseTheNewSeparators) {
    SetText(Field::inMonth, "1000000");
    SetText(Field::transport, "1000");
    SetText(Field::emas, "1");
    SetText(Field::nisab, "94");
    form().hitungButtonClick();
    ASSERT_EQ(Text(Field::inYear), "12,000,000.00");

    standInSettings = {.GroupingChar = "~", .DecimalChar = "?"};
    BroadcastSettingsChange(L"intl");
    EXPECT_EQ(Text(Field::inYear), "12,000,000.00") << "texts already shown stay";
    EXPECT_EQ(Text(Field::outYear), "12,000.00");

    SetText(Field::inMonth, "2000000");
    form().hitungButtonClick();
    EXPECT_EQ(Text(Field::inYear), "24~000~000?00");
    EXPECT_EQ(Text(Field::outYear), "12~000?00");
}

}  // namespace
}  // namespace kalvora::testing
