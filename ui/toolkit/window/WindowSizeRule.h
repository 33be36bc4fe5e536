#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace kalvora::toolkit {

// The size rule of a top-level window with a fixed border: the user cannot resize it by dragging
// its frame; it keeps its client size in the normal state. A maximizable window can still be
// maximized to the screen, and restoring it brings back that size.
//
// On X11 the size hints let the window grow (a window manager offers maximize only to a window
// that can grow) but only in steps wider than any screen from its size, so a drag on the frame
// cannot change it; while the window is maximized the steps are dropped, since some window
// managers hold a maximized window to them (KWin). Elsewhere the window has a fixed size in the
// normal state, and any size while maximized.
class WindowSizeRule : public QObject {
  public:
    WindowSizeRule(QWidget& window, bool maximizable);

    void SetSize(QSize size);
    // The rule again, once the native window exists (Qt passes size steps on only then); a
    // window in the normal state is brought to its size.
    void Apply();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The size hints for the window's state; true in the normal state.
    bool ApplyHints();
    // Size steps from the client size, passed on to the native window at once (none: empty).
    void SetSteps(QSize step);
    void AskToMaximizeAgain();

    QWidget& window_;
    bool maximizable_;
    bool stepped_;  // the size steps keep the border; the rule does not change with the state
    QSize size_;
    bool reasking_ = false;
};

}  // namespace kalvora::toolkit
