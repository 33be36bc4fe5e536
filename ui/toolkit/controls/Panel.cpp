/*
 * PanelWidget paints the panel itself, using the bevel settings that CreateWidget copies from the
 * layout row and the caption it reads afresh on every paint. CaptionChanged therefore only sets
 * the accessible name and asks for a repaint.
 */
#include "ui/toolkit/controls/Panel.h"

#include <QPainter>
#include <QWidget>

#include "ui/toolkit/kernel/QtText.h"
#include "ui/toolkit/kernel/RoutedWidget.h"

namespace kalvora::toolkit {

namespace {

class PanelWidget : public Routed<QWidget> {
  public:
    PanelWidget(TPanel& panel, QWidget* parent) : Routed<QWidget>(panel, parent), panel_(panel) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QRect frame = rect();
        // Outer bevel first, then inner, each one pixel inside the last: on a 100-pixel-wide panel
        // the outer frame runs from x 0 to 99 and the inner from 1 to 98; a None bevel takes no
        // pixel.
        for (Bevel bevel : {panel_.BevelOuter(), panel_.BevelInner()}) {
            if (bevel == Bevel::None) {
                continue;
            }
            const QColor light = palette().color(QPalette::Light);
            const QColor shadow = palette().color(QPalette::Dark);
            // Raised puts light on the top and left and shadow on the bottom and right; any other
            // bevel swaps them.
            const QColor& topLeft = bevel == Bevel::Raised ? light : shadow;
            const QColor& bottomRight = bevel == Bevel::Raised ? shadow : light;
            painter.setPen(topLeft);
            painter.drawLine(frame.topLeft(), frame.topRight());
            painter.drawLine(frame.topLeft(), frame.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(frame.bottomLeft(), frame.bottomRight());
            painter.drawLine(frame.topRight(), frame.bottomRight());
            frame.adjust(1, 1, -1, -1);
        }
        const QString caption = ToQString(panel_.Caption());
        painter.setPen(palette().color(QPalette::WindowText));
        // The caption is centered in whatever area is left inside the bevels.
        painter.drawText(frame, Qt::AlignCenter, caption);
    }

  private:
    TPanel& panel_;
};

}  // namespace

QWidget* TPanel::CreateWidget(QWidget* parentWidget, const ControlRow& row) {
    outer_ = row.Style.BevelOuter;
    inner_ = row.Style.BevelInner;
    return new PanelWidget(*this, parentWidget);
}

void TPanel::CaptionChanged() {
    const QString caption = ToQString(Caption());
    FitFontTo(caption);
    Widget()->setAccessibleName(caption);
    Widget()->update();
}

}  // namespace kalvora::toolkit
