/*
 * Gives labels their widget and their auto-size. The widget swallows mouse presses and runs the
 * label's OnClick only for a left press and release both inside it. CaptionChanged sets the text,
 * then resizes the label from its font's metrics, keeping the row's width when it wraps.
 */
#include "ui/toolkit/Label.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

#include "ui/toolkit/ErrorGuard.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Layout.h"
#include "ui/toolkit/QtText.h"

namespace kalvora::toolkit {

namespace {

class LabelWidget : public QLabel {
  public:
    LabelWidget(TLabel& label, QWidget* parent) : QLabel(parent), label_(label) {
        setFocusPolicy(Qt::NoFocus);
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release outside the widget, or after a press of another button, runs nothing; the
        // armed flag is cleared either way.
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (click && label_.OnClick) {
            RunGuarded(label_.OnClick);
        }
    }

  private:
    TLabel& label_;
    bool pressed_ = false;
};

}  // namespace

QWidget* TLabel::CreateWidget(QWidget* parentWidget, const ControlRow& row) {
    auto* label = new LabelWidget(*this, parentWidget);
    // Kept on the control because CaptionChanged picks its sizing from it on every later caption
    // change.
    wordWrap_ = row.style.wordWrap;
    label->setWordWrap(wordWrap_);
    if (row.style.font != nullptr) {
        label->setFont(MakeFont(*row.style.font));
    }
    if (row.style.color == TextColor::Blue) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        label->setPalette(palette);
    }
    if (row.style.handCursor) {
        label->setCursor(Qt::PointingHandCursor);
    }
    return label;
}

void TLabel::CaptionChanged() {
    auto* label = static_cast<QLabel*>(Widget());
    const QString text = ToQString(Caption());
    label->setText(text);
    // Auto-size: the caption's extent in the label's own font.
    const QFontMetrics metrics(label->font());
    if (wordWrap_) {
        // Wraps within its width; a word wider than that (a wider fallback face) widens it.
        int width = Width();
        // A word no line can hold, for example 95 pixels wide in an 80-pixel label, widens the
        // label to 95 before the wrap is measured.
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
            width = std::max(width, metrics.horizontalAdvance(word));
        }
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
        SetWidthAndHeight(width, std::max(metrics.height(), wrapped.height()));
    } else {
        SetWidthAndHeight(metrics.horizontalAdvance(text), metrics.height());
    }
}

}  // namespace kalvora::toolkit
