#include "ui/toolkit/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <string>

#include "ui/toolkit/Button.h"
#include "ui/toolkit/ErrorGuard.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/KeyCodes.h"
#include "ui/toolkit/ModalBox.h"
#include "ui/toolkit/QtText.h"
#include "ui/toolkit/RoutedWidget.h"
#include "ui/toolkit/TabWalk.h"
#include "worksheet/Exception.h"

namespace kalvora::toolkit {

namespace {

class FormWidget : public Routed<QWidget> {
  public:
    explicit FormWidget(TForm& form) : Routed<QWidget>(form, nullptr), form_(form) {}

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            RunGuarded([this] { form_.WindowActivated(); });
        }
        return Routed<QWidget>::event(event);
    }

    void closeEvent(QCloseEvent* event) override {
        // Nothing vetoes a close. The main window's close ends the program; any other window
        // only hides and keeps its place and its controls for the next showing.
        event->accept();
        if (form_.IsMainForm()) {
            QCoreApplication::quit();
        } else {
            form_.Hiding();
        }
    }

  private:
    TForm& form_;
};

}  // namespace

TForm::TForm(const FormProperties& properties, std::span<const ControlRow> rows)
    : properties_(properties) {
    SetVisible(false);  // windows are created hidden
    Place(nullptr, ControlRow{.name = properties.name,
                              .kind = nullptr,
                              .width = properties.clientWidth,
                              .height = properties.clientHeight,
                              .caption = properties.caption});
    Build(rows);
}

TForm::~TForm() {
    // The widgets belong to the window widget; the controls go first, then the window.
    QWidget* window = Widget();
    controls_.clear();
    delete window;
}

QWidget* TForm::CreateWidget(QWidget*, const ControlRow&) {
    auto* window = new FormWidget(*this);
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (properties_.borderStyle == BorderStyle::Single) {
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    } else {
        flags =
            Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    }
    window->setWindowFlags(flags);
    if (properties_.font != nullptr) {
        window->setFont(MakeFont(*properties_.font));
    }
    window->setAutoFillBackground(true);
    return window;
}

void TForm::CaptionChanged() {
    Widget()->setWindowTitle(ToQString(Caption()));
}

void TForm::BoundsChanged() {
    // A form's bounds are its client size; the border is not resizable.
    Widget()->setFixedSize(Width(), Height());
}

void TForm::Build(std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
        auto* parent =
            row.parent.empty() ? this : dynamic_cast<TWinControl*>(FindControl(row.parent));
        if (parent == nullptr) {
            throw Exception("Layout row '" + std::string(row.name) +
                            "' names an unknown container '" + std::string(row.parent) + "'");
        }
        std::unique_ptr<TControl> control = row.kind();
        control->Place(parent, row);
        if (auto* windowed = dynamic_cast<TWinControl*>(control.get());
            windowed != nullptr && row.tabOrder != kNoTabOrder) {
            windowed->SetTabOrder(row.tabOrder);
        }
        if (auto* button = dynamic_cast<TButton*>(control.get())) {
            buttons_.push_back(button);
        }
        controls_.push_back(std::move(control));
    }
    // Accessible names that come from other controls' captions, once all of them exist.
    for (const ControlRow& row : rows) {
        if (!row.style.labelledBy.empty()) {
            Find<TControl>(row.name).Widget()->setAccessibleName(
                CaptionsOf(ToQString(row.style.labelledBy)));
        }
    }
}

QString TForm::CaptionsOf(const QString& names) const {
    QStringList captions;
    for (const QString& name : names.split(u' ', Qt::SkipEmptyParts)) {
        captions << ToQString(Find<TControl>(name.toStdString()).Caption());
    }
    return captions.join(u' ');
}

TControl* TForm::FindControl(std::string_view name) const {
    for (const auto& control : controls_) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

void TForm::ThrowNoSuchControl(std::string_view name) {
    throw Exception("No control '" + std::string(name) + "' of the expected kind");
}

TWinControl* TForm::ChildOnTheWayTo(TWinControl& from, TWinControl& target) const {
    TWinControl* step = &target;
    while (step->Parent() != &from) {
        step = step->Parent();
    }
    return step;
}

void TForm::FocusControl(TWinControl& target, FocusCause cause) {
    // 1. Nothing to do when the control has the focus already.
    if (&target == activeControl_) {
        return;
    }
    if (!target.CanFocus()) {
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    }
    // 2. The control becomes the active one at once, so an exit handler sees where the focus
    //    is going.
    const unsigned thisMove = ++focusMoves_;
    activeControl_ = &target;
    target.ReceivingFocus(cause == FocusCause::Mouse);
    target.Widget()->setFocus(cause == FocusCause::Mouse ? Qt::MouseFocusReason
                                                         : Qt::OtherFocusReason);

    // 3.-5. The notifications. A handler that fails leaves the focus where the move put it;
    //    the marks still follow, so that a focused button that lost an exit handler's error
    //    still takes Enter.
    bool completed = false;
    try {
        completed = SendFocusNotifications(target, cause, thisMove);
    } catch (...) {
        SettleActiveMarks(*activeControl_);
        throw;
    }
    // 6. Buttons update their active marks.
    if (completed) {
        SettleActiveMarks(target);
    }
}

bool TForm::SendFocusNotifications(TWinControl& target, FocusCause cause, unsigned thisMove) {
    // 3. Exit notifications, innermost first, up to the first container that holds the target.
    //    The entered control moves up before each handler runs, so a move that the handler
    //    starts continues from the right place.
    while (!target.IsWithin(*enteredControl_)) {
        TWinControl& leaving = *enteredControl_;
        enteredControl_ = leaving.Parent();
        if (leaving.OnExit) {
            leaving.OnExit();
            if (focusMoves_ != thisMove) {
                return false;  // 5. the handler moved the focus: its move took this one's place
            }
        }
    }
    // 4. Enter notifications, outermost first, the target last.
    while (enteredControl_ != &target) {
        TWinControl& entering = *ChildOnTheWayTo(*enteredControl_, target);
        enteredControl_ = &entering;
        entering.Entering(cause == FocusCause::Mouse);
        if (entering.OnEnter) {
            entering.OnEnter();
            if (focusMoves_ != thisMove) {
                return false;
            }
        }
    }
    return true;
}

void TForm::SettleActiveMarks(TWinControl& focused) {
    const bool focusOnAButton = dynamic_cast<TButton*>(&focused) != nullptr;
    for (TButton* button : buttons_) {
        button->FocusMoved(focused, focusOnAButton);
    }
}

std::span<TWinControl* const> TForm::WindowWalkList() {
    if (walkListVersion_ != LayoutVersion()) {
        walkList_ = WalkList(*this);
        walkListVersion_ = LayoutVersion();
    }
    return walkList_;
}

ShiftState TForm::KeyboardState() const {
    if (routedKeyState_ != nullptr) {
        return *routedKeyState_;
    }
    return ToShiftState(QGuiApplication::keyboardModifiers());
}

void TForm::DialogKey(DialogKeyNotification& notification) {
    const ShiftState keys = KeyboardState();
    if (!keys.Alt && !keys.Ctrl && notification.KeyCode == vk::Tab) {
        const auto direction = keys.Shift ? WalkDirection::Backward : WalkDirection::Forward;
        if (TWinControl* next = FindNextControl(WindowWalkList(), *this, activeControl_, direction,
                                                WalkMode::TabStops)) {
            FocusControl(*next, FocusCause::Keyboard);
        }
        notification.Result = 1;
        return;
    }
    if (!keys.Alt && IsArrowKey(notification.KeyCode)) {
        if (activeControl_ == nullptr) {
            return;
        }
        const bool forward = notification.KeyCode == vk::Right || notification.KeyCode == vk::Down;
        if (TWinControl* next = FindNextControl(
                *activeControl_->Parent(), activeControl_,
                forward ? WalkDirection::Forward : WalkDirection::Backward, WalkMode::Siblings)) {
            FocusControl(*next, FocusCause::Keyboard);
        }
        notification.Result = 1;
        return;
    }
    OfferToChildren(notification);
}

bool TForm::RouteKeyPress(const QKeyEvent& event) {
    const ShiftState keys = ToShiftState(event.modifiers());
    const std::uint16_t keyCode = VirtualKeyCode(event);
    if (!keys.Alt) {
        // Without Alt only the navigation keys are offered, and only when the focused control
        // does not keep their class for itself.
        const std::optional<KeyClass> keyClass = ClassOfKey(keyCode);
        if (!keyClass || (activeControl_ != nullptr && activeControl_->KeepsKey(*keyClass))) {
            return false;
        }
    }
    DialogKeyNotification notification{
        .KeyCode = keyCode, .KeyData = keys.Alt ? kAltKeyDataBit : 0u, .Result = 0};
    const ShiftState* outer = std::exchange(routedKeyState_, &keys);
    struct Restore {
        const ShiftState*& slot;
        const ShiftState* value;
        ~Restore() { slot = value; }
    } restore{routedKeyState_, outer};
    DialogKey(notification);
    return notification.Result != 0;
}

bool TForm::BeforeMousePress(TWinControl& control) {
    if (!control.TakesFocusOnMousePress() || !control.CanFocus()) {
        return true;
    }
    const unsigned generation = ModalBoxGeneration();
    FocusControl(control, FocusCause::Mouse);
    return ModalBoxGeneration() == generation;
}

void TForm::Show() {
    QWidget* window = Widget();
    if (QWidget* active = QApplication::activeWindow(); active != window) {
        activeBeforeShow_ = active;
    }
    if (!placed_) {
        placed_ = true;
        window->winId();  // the native window, so that a known frame counts in the centring
        PlaceByPositionRule();
    }
    SetVisible(true);
    if (!window->testAttribute(Qt::WA_ShowWithoutActivating)) {
        window->raise();
        window->activateWindow();
    }
}

void TForm::PlaceByPositionRule() {
    QWidget& window = *Widget();
    if (properties_.position == FormPosition::ScreenCenter) {
        CentreOnActiveScreen(window);
        return;
    }
    // The desktop is the rectangle that spans all screens.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QSize size = window.frameGeometry().size();
    window.move(desktop.x() + std::max(0, (desktop.width() - size.width()) / 2),
                desktop.y() + std::max(0, (desktop.height() - size.height()) / 2));
    placedFrameSize_ = size;
}

void TForm::Hide() {
    Hiding();
    SetVisible(false);
}

void TForm::Hiding() {
    if (!Widget()->isActiveWindow() || activeBeforeShow_ == nullptr) {
        return;
    }
    // Once the hide is through: hiding the active window deactivates it, which would undo an
    // activation asked for now.
    QTimer::singleShot(0, activeBeforeShow_, [window = activeBeforeShow_] {
        if (window != nullptr && window->isVisible()) {
            window->activateWindow();
        }
    });
}

void TForm::Close() {
    Widget()->close();
}

void TForm::WindowActivated() {
    // A window manager adds its frame only once the window is mapped; centre again with it.
    if (properties_.position == FormPosition::DesktopCenter && placedFrameSize_ &&
        *placedFrameSize_ != Widget()->frameGeometry().size()) {
        PlaceByPositionRule();
    }
    placedFrameSize_.reset();

    if (activeControl_ == nullptr) {
        // The first activation: the first tab stop takes the focus.
        if (TWinControl* first =
                FindNextControl(*this, nullptr, WalkDirection::Forward, WalkMode::TabStops)) {
            FocusControl(*first, FocusCause::Keyboard);
        }
    } else if (!activeControl_->Widget()->hasFocus()) {
        // Back from another window: the focus returns without exit or enter notifications.
        activeControl_->Widget()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

bool RouteKeyPress(TWinControl& receiver, const QKeyEvent& event) {
    TForm* form = receiver.Form();
    bool consumed = false;
    if (!RunGuarded([&] { consumed = form->RouteKeyPress(event); })) {
        return true;  // the handler failed and was reported; the key is spent
    }
    return consumed;
}

bool BeforeMousePress(TWinControl& receiver) {
    TForm* form = receiver.Form();
    const unsigned generation = ModalBoxGeneration();
    bool deliver = true;
    RunGuarded([&] { deliver = form->BeforeMousePress(receiver); });
    return deliver && ModalBoxGeneration() == generation;
}

}  // namespace kalvora::toolkit
