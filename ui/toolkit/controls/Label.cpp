#include "ui/toolkit/controls/Label.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <optional>

#include "ui/toolkit/appearance/Contrast.h"
#include "ui/toolkit/kernel/ErrorGuard.h"
#include "ui/toolkit/kernel/Layout.h"
#include "ui/toolkit/kernel/QtText.h"

namespace kalvora::toolkit {

namespace {

class LabelWidget : public QLabel {
  public:
    LabelWidget(TLabel& label, QWidget* parent, std::optional<QColor> textColor)
        : QLabel(parent), label_(label), textColor_(textColor) {
        setFocusPolicy(Qt::NoFocus);
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ShowTextColor();
    }

  protected:
    // A new palette (the desktop's theme changed, say) brings a new background.
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange) {
            ShowTextColor();
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (click && label_.OnClick) {
            RunGuarded(label_.OnClick);
        }
    }

  private:
    // The label's own color where it is readable on the window's background, in each color
    // group, else a lighter or darker shade of it, aiming above the minimum so that it holds on
    // the shade of background the style draws under the caption; the background itself stays
    // the inherited one.
    void ShowTextColor() {
        if (!textColor_) {
            return;
        }
        QPalette readable = palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            readable.setColor(
                group, QPalette::WindowText,
                ReadableTextColor(*textColor_, readable.color(group, QPalette::Window),
                                  kCaptionContrastAim));
        }
        if (readable != palette()) {
            setPalette(readable);  // comes back here once, with nothing left to change
        }
    }

    TLabel& label_;
    std::optional<QColor> textColor_;
    bool pressed_ = false;
};

}  // namespace

QWidget* TLabel::CreateWidget(QWidget* parentWidget, const ControlRow& row) {
    const std::optional<QColor> color =
        row.Style.Color == TextColor::Blue ? std::optional(QColor(0, 0, 255)) : std::nullopt;
    auto* label = new LabelWidget(*this, parentWidget, color);
    wordWrap_ = row.Style.WordWrap;
    label->setWordWrap(wordWrap_);
    if (row.Style.HandCursor) {
        label->setCursor(Qt::PointingHandCursor);
    }
    return label;
}

void TLabel::LinkAsLabelOf(TControl& labeled) {
    labeled_ = &labeled;
    LinkLabeledControl();
}

void TLabel::LinkLabeledControl() {
    // Qt links a label to the control it names as its buddy. A buddy label whose text holds "&"
    // takes Alt and the next letter as a shortcut that focuses the control behind the focus
    // model's back, and no longer shows the "&"; such a caption stays unlinked.
    auto* label = static_cast<QLabel*>(Widget());
    const bool linked = labeled_ != nullptr && !label->text().contains(u'&');
    label->setBuddy(linked ? labeled_->Widget() : nullptr);
}

void TLabel::CaptionChanged() {
    auto* label = static_cast<QLabel*>(Widget());
    const QString text = ToQString(Caption());
    FitFontTo(text);
    if (labeled_ != nullptr) {
        label->setBuddy(nullptr);  // a buddy label grabs its shortcut as its text is set
    }
    const QString before = label->text();
    label->setText(text);
    if (text != before && label->isVisible() && QAccessible::isActive()) {
        // Qt announces the new name; the text change lets a screen reader speak a caption that
        // changes while the focus is elsewhere (the verdict after Hitung), as a live label.
        QAccessibleTextUpdateEvent event(label, 0, before, text);
        QAccessible::updateAccessibility(&event);
    }
    if (labeled_ != nullptr) {
        LinkLabeledControl();
    }
    // Auto-size: the caption's extent in the label's own font.
    const QFontMetrics metrics(label->font());
    if (wordWrap_) {
        // Wraps within its width; a word wider than that (a wider fallback face) widens it.
        int width = Width();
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
