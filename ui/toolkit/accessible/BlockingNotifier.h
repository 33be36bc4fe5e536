#pragma once

#include <QObject>

class QWidget;

namespace kalvora::toolkit {

// Tells assistive technology that the edits and buttons of a window stop or start taking input
// as a modal box blocks or releases the window: their enabled state changes. An event filter of
// the application.
class BlockingNotifier : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static void NotifyControlsOf(QWidget& window);
};

}  // namespace kalvora::toolkit
