/*
 * Creates an auto-raised QToolButton that never takes the focus and runs OnClick under RunGuarded
 * on each click; a new caption becomes its text after FitFontTo.
 */
#include "ui/toolkit/controls/SpeedButton.h"

#include <QToolButton>

#include "ui/toolkit/kernel/ErrorGuard.h"
#include "ui/toolkit/kernel/QtText.h"

namespace kalvora::toolkit {

QWidget* TSpeedButton::CreateWidget(QWidget* parentWidget, const ControlRow&) {
    auto* button = new QToolButton(parentWidget);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    QObject::connect(button, &QToolButton::clicked, [this] {
        if (OnClick) {
            RunGuarded(OnClick);
        }
    });
    return button;
}

void TSpeedButton::CaptionChanged() {
    const QString caption = ToQString(Caption());
    FitFontTo(caption);
    static_cast<QToolButton*>(Widget())->setText(caption);
}

}  // namespace kalvora::toolkit
