/*
 * Builds the payroll door's modal box with Qt widgets. PayrollDialog lays out the style's icon, a
 * fixed-size plain-text label and a row of push buttons. ShowPayrollBox runs the dialog through
 * the toolkit's modal loop. Each button runs its OnPress and, unless it keeps the box open, ends
 * the dialog with its own index; rejecting ends it with the last index. Ctrl+C is caught on the
 * dialog and, through an event filter, on the label, and copies the box in the toolkit's copy
 * format.
 */
#include "ui/payroll/PayrollBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>
#include <vector>

#include "ui/toolkit/boxes/MessageText.h"
#include "ui/toolkit/boxes/ModalBox.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"
#include "ui/toolkit/kernel/QtText.h"

namespace kalvora::payroll {

using toolkit::ToQString;

namespace {

constexpr int kIconSize = 32;

// What the box draws for a message: each line as the toolkit's boxes show a message (a long one
// gives way to "…" in its middle, a long run gets break opportunities), so that every line keeps
// its place and the box fits the screen.
QString ShownText(const QString& message) {
    // The message is split first, so that MessageBoxText shortens each line on its own and the
    // breaks stay where the message put them.
    QStringList lines = message.split(u'\n');
    for (QString& line : lines) {
        line = toolkit::MessageBoxText(line);
    }
    return lines.join(u'\n');
}

QStyle::StandardPixmap IconPixmap(BoxIcon icon) {
    // Any icon other than Warning gets the information picture.
    return icon == BoxIcon::Warning ? QStyle::SP_MessageBoxWarning
                                    : QStyle::SP_MessageBoxInformation;
}

class PayrollDialog : public QDialog {
  public:
    PayrollDialog(BoxIcon icon, const QString& wholeMessage, std::span<const BoxButton> buttons)
        : wholeMessage_(wholeMessage) {
        setObjectName(QStringLiteral("PayrollBox"));
        setWindowTitle(ToQString(toolkit::ApplicationTitle()));
        // CustomizeWindowHint with only the title and close hints leaves no minimize or maximize
        // button.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);

        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        image->setPixmap(
            style()->standardIcon(IconPixmap(icon), nullptr, this).pixmap(kIconSize, kIconSize));
        image->setFixedSize(kIconSize, kIconSize);
        image->setAccessibleName(icon == BoxIcon::Warning ? QStringLiteral("Peringatan")
                                                          : QStringLiteral("Informasi"));

        const QString shown = ShownText(wholeMessage);
        message_ = new QLabel(shown, this);
        message_->setObjectName(QStringLiteral("Message"));
        message_->setTextFormat(Qt::PlainText);
        message_->setWordWrap(true);
        message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Assistive tools get the whole message, while the label draws the shortened one.
        message_->setAccessibleName(wholeMessage);
        // The filter sees Ctrl+C before the label does, so that with nothing selected the key
        // copies the whole box.
        message_->installEventFilter(this);
        const QFontMetrics metrics(message_->font());
        // Lines wrap at half the primary screen's width, so on a 1920-pixel screen the text is at
        // most 960 pixels wide. The height of 1 << 20 is room enough that only the width limits
        // the text.
        const int wrapWidth = QGuiApplication::primaryScreen()->geometry().width() / 2;
        const QRect textRect =
            metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, shown);
        // The label is fixed at the measured size, so the dialog's fixed-size layout takes exactly
        // that room.
        message_->setFixedSize(textRect.size());

        auto* row = new QHBoxLayout;
        row->addStretch();
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            const BoxButton& button = buttons[index];
            auto* push = new QPushButton(ToQString(button.Caption), this);
            // The caption without its "&" names the button: "&Buka Hasil" becomes "Buka Hasil".
            push->setObjectName(QString(push->text()).remove(u'&'));
            push->setAccessibleName(push->objectName());
            push->setAutoDefault(true);
            // The BoxButton is captured by value, so its OnPress and KeepsBoxOpen stay with the
            // dialog after the caller's span is gone.
            connect(push, &QPushButton::clicked, this, [this, button, index] {
                if (button.OnPress) {
                    button.OnPress();
                }
                if (!button.KeepsBoxOpen) {
                    done(static_cast<int>(index));
                }
            });
            row->addWidget(push);
            buttons_.push_back(push);
        }
        // reject ends the dialog with this index. buttons must not be empty, since back() is taken
        // on the next line.
        lastButton_ = static_cast<int>(buttons.size()) - 1;
        buttons_.back()->setDefault(true);
        buttons_.back()->setFocus();

        auto* content = new QHBoxLayout;
        // The spacing follows the font: 2.5 average character widths between the icon and the
        // text, so a 7-pixel width gives 35 / 2 = 17. There are 1.25 line heights between the text
        // and the buttons.
        content->setSpacing(metrics.averageCharWidth() * 5 / 2);
        content->addWidget(image, 0, Qt::AlignTop);
        content->addWidget(message_, 0, Qt::AlignTop);
        auto* whole = new QVBoxLayout(this);
        // With SetFixedSize the dialog takes its layout's size and cannot be resized.
        whole->setSizeConstraint(QLayout::SetFixedSize);
        whole->setSpacing(metrics.height() * 5 / 4);
        whole->addLayout(content);
        whole->addLayout(row);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Ctrl+C with the focus anywhere in the dialog, a button for instance, copies the whole
        // box.
        if (event->matches(QKeySequence::Copy)) {
            CopyBox();
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }

    // Ctrl+C on the message copies what is selected in it, or the box when nothing is.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // When text is selected, the event passes on so that the label copies the selection
        // itself.
        if (watched == message_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
            !message_->hasSelectedText()) {
            CopyBox();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }

    // Esc and the title bar's close button.
    void reject() override { done(lastButton_); }

  private:
    // The captions are taken from the buttons as shown, "&" included, along with the title and the
    // whole unshortened message.
    void CopyBox() const {
        QStringList captions;
        for (const QPushButton* button : buttons_) {
            captions << button->text();
        }
        QGuiApplication::clipboard()->setText(
            toolkit::MessageBoxCopyText(windowTitle(), wholeMessage_, captions));
    }

    QString wholeMessage_;
    QLabel* message_ = nullptr;
    std::vector<QPushButton*> buttons_;
    // The index of the last button: what Esc and the close button return.
    int lastButton_ = 0;
};

}  // namespace

int ShowPayrollBox(BoxIcon icon, std::string_view message, std::span<const BoxButton> buttons) {
    PayrollDialog box(icon, ToQString(message), buttons);
    return toolkit::RunModalBox(box);
}

}  // namespace kalvora::payroll
