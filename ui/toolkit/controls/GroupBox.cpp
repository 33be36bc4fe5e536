#include "ui/toolkit/controls/GroupBox.h"

#include <QGroupBox>
#include <QStyleOptionGroupBox>

#include "ui/toolkit/kernel/Layout.h"
#include "ui/toolkit/kernel/QtText.h"
#include "ui/toolkit/kernel/RoutedWidget.h"

namespace kalvora::toolkit {

namespace {

class GroupBoxWidget : public Routed<QGroupBox> {
  public:
    using Routed<QGroupBox>::Routed;

  protected:
    // QGroupBox would hand its focus on to a child; here the box itself keeps it.
    void focusInEvent(QFocusEvent* event) override { QWidget::focusInEvent(event); }

    // Drawn alike with and without the focus: a frame is no control a user could act on.
    void initStyleOption(QStyleOptionGroupBox* option) const override {
        Routed<QGroupBox>::initStyleOption(option);
        option->state &= ~QStyle::State_HasFocus;
    }
};

}  // namespace

QWidget* TGroupBox::CreateWidget(QWidget* parentWidget, const ControlRow&) {
    return new GroupBoxWidget(*this, parentWidget);
}

void TGroupBox::CaptionChanged() {
    const QString title = ToQString(Caption());
    FitFontTo(title);
    static_cast<QGroupBox*>(Widget())->setTitle(title);
}

}  // namespace kalvora::toolkit
