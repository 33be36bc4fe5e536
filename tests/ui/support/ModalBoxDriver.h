#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace kalvora::testing {

// What a test saw of a modal box before it answered it.
struct SeenBox {
    QString ObjectName;  // "WarningBox" or "ErrorReport"
    QString Title;
    QString Text;
    QStringList Buttons;    // captions, in order
    QString FocusedButton;  // caption of the button with the keyboard focus
    bool HasIcon = false;
    bool OthersBlocked = false;  // every other visible window of the program was blocked
    bool Unexpected = false;     // no answer was armed: the driver closed it by its title bar
};

// Answers the modal boxes that the code under test opens, the way a user would: each armed
// action waits for the next box to become the active modal window, records it, then acts
// (a key press or a click on the shown box). Boxes are never replaced by stubs. A box that
// opens with no answer armed is recorded as unexpected and closed, so a test cannot hang.
class ModalBoxDriver {
  public:
    using Action = std::function<void(QWidget& box)>;

    ModalBoxDriver();
    ~ModalBoxDriver();

    // Queues an answer for the next box that opens.
    void Answer(Action action);
    // Answers every box that opens with no queued answer this way (instead of failing).
    void AnswerEveryBox(Action action) { everyBox_ = std::move(action); }
    // Ready-made answers.
    static Action PressKey(int key);
    static Action ClickButton(const QString& caption);
    static Action CloseByTitleBar();
    // Presses Esc first, checks that the box stays open, then presses Enter.
    static Action EscapeThenEnter(bool* stayedOpen);

    const std::vector<SeenBox>& Seen() const { return seen_; }
    // Boxes armed for but never seen.
    int Pending() const { return static_cast<int>(actions_.size()); }

  private:
    void Poll();
    std::vector<Action> actions_;
    std::vector<SeenBox> seen_;
    int waited_ = 0;
    Action everyBox_;
    class Timer;
    Timer* timer_;
};

}  // namespace kalvora::testing
