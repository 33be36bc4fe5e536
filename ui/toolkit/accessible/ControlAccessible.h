#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

class QWidget;

namespace kalvora::toolkit {

class TWinControl;

// Whether the widget's window takes input: not while a modal box of the program is shown, which
// blocks every other window without disabling it.
bool TakesInput(const QWidget& widget);

// A windowed control as assistive technology sees it: focusable when it is a tab stop, and
// focused from outside only through its window's focus model.
class ControlAccessible : public QAccessibleWidget {
  public:
    ControlAccessible(QWidget* widget, TWinControl& control, QAccessible::Role role);

    // A control of a window that a modal box blocks is not enabled, as for the mouse.
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

  protected:
    TWinControl& Control() const { return control_; }

  private:
    bool TakesFocus() const;

    TWinControl& control_;
};

}  // namespace kalvora::toolkit
