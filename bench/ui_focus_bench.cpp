// One focus move by keyboard, key press and release delivered to the focus widget as the
// keyboard delivers them, on a shown window with painting switched off:
//   KalvoraTab    the main window, Tab through our key routing and focus model
//   KalvoraEnter  the same, Enter on the edits (the Enter navigator) and Tab on the buttons
//   QtTab         the plain Qt window of the same widgets, Qt's own Tab focus chain
// (goal: a move through our routing costs no more than Qt's own).
//
// The gold price holds a valid price, so leaving it commits the price and jumps to the Hitung
// button. Those moves go through KalvoraFocusMoveLeavingGoldPrice, all others through
// KalvoraFocusMove, so that a callgrind profile gives the cost of a plain move apart
// (bench/measure-ui does this).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <array>
#include <cstdio>
#include <memory>

#include "bench/ui_baseline_windows.h"
#include "ui/Form1.h"
#include "worksheet/NumberSeparators.h"

namespace {

using kalvora::TForm1;

// Moves made by each entry point, printed at the end to divide callgrind's totals by.
std::array<long long, 3> movesMade{};

void PressAndRelease(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Separate, never-inlined entry points so that a profile reports each one's inclusive cost.
[[gnu::noinline]] void KalvoraFocusMove(Qt::Key key) {
    ++movesMade[0];
    PressAndRelease(key);
}
[[gnu::noinline]] void KalvoraFocusMoveLeavingGoldPrice(Qt::Key key) {
    ++movesMade[1];
    PressAndRelease(key);
}
[[gnu::noinline]] void QtFocusMove() {
    ++movesMade[2];
    PressAndRelease(Qt::Key_Tab);
}

void ShowWithoutPainting(QWidget& window) {
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    window.setUpdatesEnabled(false);
}

void KalvoraMoves(benchmark::State& state, bool enterOnEdits) {
    kalvora::ReloadNumberSeparators();
    TForm1 form;
    form.SetFieldText(kalvora::Field::emas, "500000");
    form.Show();
    (void)QTest::qWaitForWindowActive(form.Widget());
    form.Widget()->setUpdatesEnabled(false);
    if (form.ActiveControl() != &form.inMonth ||
        QApplication::focusWidget() != form.inMonth.Widget()) {
        state.SkipWithError("the first focus is not on inMonth");
        return;
    }
    const auto keyFor = [&](const kalvora::toolkit::TWinControl* active) {
        const bool onButton = dynamic_cast<const kalvora::toolkit::TButton*>(active) != nullptr;
        return enterOnEdits && !onButton ? Qt::Key_Return : Qt::Key_Tab;
    };
    bool leftGoldPrice = false;
    for (auto _ : state) {
        const kalvora::toolkit::TWinControl* active = form.ActiveControl();
        if (active == &form.emas) {
            KalvoraFocusMoveLeavingGoldPrice(keyFor(active));
            leftGoldPrice = true;
        } else {
            KalvoraFocusMove(keyFor(active));
        }
    }
    // The focus is where the window says it is, and leaving the gold price committed it.
    if (QApplication::focusWidget() != form.ActiveControl()->Widget() ||
        (leftGoldPrice && form.FieldText(kalvora::Field::nisab) != "47000000")) {
        state.SkipWithError("the keys did not walk the tab cycle");
    }
}

void KalvoraTab(benchmark::State& state) {
    KalvoraMoves(state, false);
}
void KalvoraEnter(benchmark::State& state) {
    KalvoraMoves(state, true);
}

void QtTab(benchmark::State& state) {
    const auto window = kalvora::bench::BuildBaselineMainWindow();
    ShowWithoutPainting(*window);
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr || first->window() != window.get()) {
        state.SkipWithError("the baseline window has no focus");
        return;
    }
    long long moves = 0;
    for (auto _ : state) {
        QtFocusMove();
        ++moves;
    }
    // Eighteen tab stops: every eighteenth move is back at the start.
    if ((moves % 18 == 0) != (QApplication::focusWidget() == first)) {
        state.SkipWithError("Tab did not walk the focus chain");
    }
}

BENCHMARK(KalvoraTab);
BENCHMARK(KalvoraEnter);
BENCHMARK(QtTab);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fprintf(
        stderr,
        "moves: KalvoraFocusMove=%lld KalvoraFocusMoveLeavingGoldPrice=%lld QtFocusMove=%lld\n",
        movesMade[0], movesMade[1], movesMade[2]);
    return 0;
}
