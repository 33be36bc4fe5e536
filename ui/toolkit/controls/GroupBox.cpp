#include "ui/toolkit/controls/GroupBox.h"

#include <QGroupBox>

#include "ui/toolkit/appearance/Fonts.h"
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
};

}  // namespace

QWidget* TGroupBox::CreateWidget(QWidget* parentWidget, const ControlRow& row) {
    auto* box = new GroupBoxWidget(*this, parentWidget);
    if (row.Style.Font != nullptr) {
        box->setFont(MakeFont(*row.Style.Font));
    }
    return box;
}

void TGroupBox::CaptionChanged() {
    static_cast<QGroupBox*>(Widget())->setTitle(ToQString(Caption()));
}

}  // namespace kalvora::toolkit
