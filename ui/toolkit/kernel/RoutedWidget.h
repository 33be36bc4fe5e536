#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include "ui/toolkit/kernel/Control.h"
#include "ui/toolkit/kernel/InputRouting.h"

namespace kalvora::toolkit {

// The widget of a windowed control, whatever its Qt class: the way back to the control.
class ControlWidget {
  public:
    virtual TWinControl& Control() const = 0;

  protected:
    ~ControlWidget() = default;
};

// A Qt widget that belongs to one of our controls. Key presses meet the window's key routing
// before the widget (and Qt's own Tab handling) sees them; a mouse press runs our focus move
// before it reaches the widget. Qt never moves the focus by itself: every policy is NoFocus.
template <class QtWidget>
class Routed : public QtWidget, public ControlWidget {
  public:
    template <class... Args>
    explicit Routed(TWinControl& control, Args&&... args)
        : QtWidget(std::forward<Args>(args)...), control_(control) {
        this->setFocusPolicy(Qt::NoFocus);
    }

    TWinControl& Control() const override { return control_; }

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress && ReceivesKeys() &&
            RouteKeyPress(control_, *static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return QtWidget::event(event);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (!BeforeMousePress(control_)) {
            event->accept();
            return;
        }
        QtWidget::mousePressEvent(event);
    }

    // Qt's focus chain is not ours to use.
    bool focusNextPrevChild(bool) override { return false; }

  private:
    // Only the widget a key press was aimed at routes it; a key that a child ignored and Qt
    // passes up to its parents has been routed already.
    bool ReceivesKeys() const {
        return this->hasFocus() || (this->isWindow() && QApplication::focusWidget() == nullptr);
    }

    TWinControl& control_;
};

}  // namespace kalvora::toolkit
