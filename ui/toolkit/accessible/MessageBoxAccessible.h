#pragma once

#include <QAccessibleWidget>

class QMessageBox;

namespace kalvora::toolkit {

// A message box as assistive technology reads it: an alert named by its title, whose value is
// its message. Qt's own takes the message from what the label draws; this one takes the label's
// accessible name where one is set, which a box gives when it draws a shortened message or one
// with break opportunities.
class MessageBoxAccessible : public QAccessibleWidget {
  public:
    explicit MessageBoxAccessible(QMessageBox* box);

    QString text(QAccessible::Text kind) const override;
};

}  // namespace kalvora::toolkit
