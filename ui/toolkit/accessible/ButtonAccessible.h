#pragma once

#include "ui/toolkit/accessible/ControlAccessible.h"

class QPushButton;

namespace kalvora::toolkit {

// A push button: pressed through Qt's press action, as a mouse press would (the button takes
// the focus first); Enter is its key while it is marked.
class ButtonAccessible : public ControlAccessible {
  public:
    ButtonAccessible(QPushButton* button, TWinControl& control);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

  private:
    QPushButton& Button() const;
};

}  // namespace kalvora::toolkit
