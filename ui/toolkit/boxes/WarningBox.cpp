/*
 * Builds the warning dialog by hand, runs it through RunModalBox and turns its result code into a
 * WarningAnswer. The dialog measures its font once to turn dialog units into pixels, then wraps
 * the shown text with the same metrics. It places the icon, text and Retry button at fixed
 * positions and fixes the window's size around them. The Retry button and the title bar's close
 * button both end the dialog through done with one of two result codes. Esc and Copy key presses
 * are handled before QDialog sees them.
 */
#include "ui/toolkit/boxes/WarningBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "ui/toolkit/boxes/MessageText.h"
#include "ui/toolkit/boxes/ModalBox.h"
#include "ui/toolkit/kernel/QtText.h"

namespace kalvora::toolkit {

namespace {

// Margins and spacing in dialog units: a quarter of the average character width horizontally,
// an eighth of the character height vertically.
constexpr int kMarginUnits = 8;
constexpr int kSpacingUnits = 10;
constexpr int kButtonWidthUnits = 50;
constexpr int kButtonHeightUnits = 14;
constexpr int kIconSize = 32;

// The warning box. Its label draws the message as MessageBoxText shows it; assistive technology
// reads the whole message, and Ctrl+C copies it.
class WarningDialog : public QDialog {
  public:
    explicit WarningDialog(const QString& wholeMessage) : wholeMessage_(wholeMessage) {
        const QString message = MessageBoxText(wholeMessage);
        setWindowTitle(QStringLiteral("Warning"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        setObjectName(QStringLiteral("WarningBox"));

        const QFontMetrics metrics(font());
        // Clamped to at least one pixel so that horizontal units cannot collapse to zero.
        const int unitX = std::max(1, metrics.averageCharWidth());
        const int unitY = metrics.height();
        // Integer arithmetic truncates: with an average width of 8 and a height of 16, an 8-unit
        // margin is 8*8/4 = 16 px across and 8*16/8 = 16 px down, and the button is 100 by 28 px.
        const auto horizontal = [unitX](int units) { return units * unitX / 4; };
        const auto vertical = [unitY](int units) { return units * unitY / 8; };

        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("Image"));
        icon->setPixmap(style()
                            ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                            .pixmap(kIconSize, kIconSize));
        icon->setAccessibleName(QStringLiteral("Warning"));

        auto* text = new QLabel(message, this);
        text->setObjectName(QStringLiteral("Message"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setAccessibleName(wholeMessage);
        // Text longer than half the primary screen's width wraps onto further lines.
        const int wrapWidth = QGuiApplication::primaryScreen()->geometry().width() / 2;
        // The huge height leaves only the width to constrain the text, so the rectangle is the
        // size the wrapped label needs.
        const QRect textRect =
            metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, message);

        auto* retry = new QPushButton(QStringLiteral("&Retry"), this);
        retry->setObjectName(QStringLiteral("Retry"));
        retry->setDefault(true);
        connect(retry, &QPushButton::clicked, this, [this] { done(kRetry); });

        const int margin = horizontal(kMarginUnits);
        const int top = vertical(kMarginUnits);
        const int textLeft = margin + kIconSize + horizontal(kSpacingUnits);
        const int buttonWidth = horizontal(kButtonWidthUnits);
        const int buttonHeight = vertical(kButtonHeightUnits);
        // The text column to the right of the icon, or the button if that is wider: with a 16 px
        // margin, 20 px spacing and 300 px of text, textLeft is 68, content 352, and the window
        // 384.
        const int contentWidth = std::max(textLeft - margin + textRect.width(), buttonWidth);
        // The button sits below whichever is taller, the icon or the text.
        const int buttonTop =
            top + std::max(kIconSize, textRect.height()) + vertical(kSpacingUnits);
        const int width = contentWidth + 2 * margin;

        icon->setGeometry(margin, top, kIconSize, kIconSize);
        text->setGeometry(textLeft, top, textRect.width(), textRect.height());
        retry->setGeometry((width - buttonWidth) / 2, buttonTop, buttonWidth, buttonHeight);
        // A fixed size keeps the hand-placed geometry valid, since no layout manager would resize
        // the children.
        setFixedSize(width, buttonTop + buttonHeight + vertical(kMarginUnits));
        retry->setFocus();
        // Kept so that Copy can list the button's caption.
        retry_ = retry;
    }

    // ShowWarningBox checks only for kRetry; any other result, kCancel included, answers Cancel.
    static constexpr int kRetry = 4;
    static constexpr int kCancel = 2;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->accept();  // there is no cancel button
            return;
        }
        // Copies the title, the whole message and the button caption, not the possibly shortened
        // text the label shows.
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(
                MessageBoxCopyText(windowTitle(), wholeMessage_, {retry_->text()}));
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
    // The title bar's close button.
    void reject() override { done(kCancel); }

  private:
    QString wholeMessage_;
    QPushButton* retry_ = nullptr;
};

}  // namespace

WarningAnswer ShowWarningBox(std::string_view message) {
    WarningDialog box(ToQString(message));
    const int answer = RunModalBox(box);
    return answer == WarningDialog::kRetry ? WarningAnswer::Retry : WarningAnswer::Cancel;
}

}  // namespace kalvora::toolkit
