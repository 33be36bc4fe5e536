/*
 * A 5 ms repeating timer polls for the active modal widget. Each newly visible box is described
 * into seen_, then answered by the oldest queued action, by the every-box action, or else marked
 * Unexpected and closed. The timer's handled pointer keeps a box from being answered twice. The
 * static factories build the usual answers: key presses on the focused widget, clicks by caption,
 * and closing by the title bar.
 */
#include "tests/ui/support/ModalBoxDriver.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace kalvora::testing {

// A QPointer turns null when the box is destroyed, so a later box is not mistaken for the handled
// one.
class ModalBoxDriver::Timer : public QTimer {
  public:
    QPointer<QWidget> handled;
};

namespace {

// Every '&' is removed, so "&Batal" compares equal to "Batal".
QString WithoutMnemonic(QString caption) {
    return caption.remove(u'&');
}

// Keys go to the focused widget only when it lies inside the box; otherwise they go to the box
// itself.
QWidget* KeyTarget(QWidget& box) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && box.isAncestorOf(focus) ? focus : &box;
}

// QMessageBox boxes give their text and count only a Critical icon. Other boxes are read from
// child labels named Message and Image.
SeenBox Describe(QWidget& box) {
    SeenBox seen;
    seen.ObjectName = box.objectName();
    seen.Title = box.windowTitle();
    // Only application modality counts; a window-modal box leaves this false.
    seen.OthersBlocked = box.windowModality() == Qt::ApplicationModal;
    if (auto* messageBox = qobject_cast<QMessageBox*>(&box)) {
        seen.Text = messageBox->text();
        seen.HasIcon = messageBox->icon() == QMessageBox::Critical;
    } else if (auto* message = box.findChild<QLabel*>(QStringLiteral("Message"))) {
        seen.Text = message->text();
        auto* image = box.findChild<QLabel*>(QStringLiteral("Image"));
        seen.HasIcon = image != nullptr && !image->pixmap().isNull();
    }
    for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
        // Hidden buttons are left out, so Buttons lists only what a user can see.
        if (!button->isVisible()) {
            continue;
        }
        seen.Buttons << WithoutMnemonic(button->text());
        if (button->hasFocus()) {
            seen.FocusedButton = WithoutMnemonic(button->text());
        }
    }
    return seen;
}

}  // namespace

// The timer starts at once and fires inside any event loop, including the modal loop of the box
// under test. It is deleted in the destructor, which also stops Poll from running on a dead
// driver.
ModalBoxDriver::ModalBoxDriver() : timer_(new Timer) {
    timer_->setInterval(5);
    QObject::connect(timer_, &QTimer::timeout, [this] { Poll(); });
    timer_->start();
}

ModalBoxDriver::~ModalBoxDriver() {
    delete timer_;
}

void ModalBoxDriver::Answer(Action action) {
    actions_.push_back(std::move(action));
}

void ModalBoxDriver::Poll() {
    QWidget* box = QApplication::activeModalWidget();
    // No box, the same box again, or a hidden one resets the activation wait.
    if (box == nullptr || box == timer_->handled || !box->isVisible()) {
        waited_ = 0;
        return;
    }
    // A user sees the box once it is the active window; give the window system a moment.
    if (!box->isActiveWindow() && ++waited_ < 200) {
        return;
    }
    waited_ = 0;
    // Marked before acting, so a poll from a nested event loop during the action skips this box.
    timer_->handled = box;
    seen_.push_back(Describe(*box));
    if (actions_.empty()) {
        if (everyBox_) {
            everyBox_(*box);
            return;
        }
        seen_.back().Unexpected = true;
        // Closing ends the modal loop, so an unarmed box cannot hang the test.
        box->close();
        return;
    }
    // Removed before running, so a box opened inside this action gets the next queued answer;
    // answers are used first in, first out.
    Action action = std::move(actions_.front());
    actions_.erase(actions_.begin());
    action(*box);
}

ModalBoxDriver::Action ModalBoxDriver::PressKey(int key) {
    return [key](QWidget& box) { QTest::keyClick(KeyTarget(box), static_cast<Qt::Key>(key)); };
}

ModalBoxDriver::Action ModalBoxDriver::ClickButton(const QString& caption) {
    return [caption](QWidget& box) {
        for (QAbstractButton* button : box.findChildren<QAbstractButton*>()) {
            if (WithoutMnemonic(button->text()) == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        // After reporting the failure the box is closed, so the test goes on.
        ADD_FAILURE() << "no button " << caption.toStdString() << " on the box";
        box.close();
    };
}

ModalBoxDriver::Action ModalBoxDriver::CloseByTitleBar() {
    return [](QWidget& box) { box.close(); };
}

ModalBoxDriver::Action ModalBoxDriver::EscapeThenEnter(bool* stayedOpen) {
    return [stayedOpen](QWidget& box) {
        // Tracks whether Esc destroyed the box.
        QPointer<QWidget> alive = &box;
        QTest::keyClick(KeyTarget(box), Qt::Key_Escape);
        *stayedOpen = alive != nullptr && alive->isVisible();
        // Enter is pressed only on a box that survived Esc.
        if (*stayedOpen) {
            QTest::keyClick(KeyTarget(*alive), Qt::Key_Return);
        }
    };
}

}  // namespace kalvora::testing
