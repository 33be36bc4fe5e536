/*
 * Shows an error as a modal Critical QMessageBox with one OK button, captioned with the
 * application's title and run through RunModalBox. The label draws the shortened message with
 * break opportunities that MessageBoxText produces. The full message is kept in message_ and
 * serves both the label's accessible name and Ctrl+C.
 */
#include "ui/toolkit/boxes/ErrorReport.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include "ui/toolkit/boxes/MessageText.h"
#include "ui/toolkit/boxes/ModalBox.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"
#include "ui/toolkit/kernel/QtText.h"

namespace kalvora::toolkit {

namespace {

// The system's message box for an error. Its label draws the message as MessageBoxText shows it;
// assistive technology reads the whole message, and Ctrl+C copies it.
class ReportBox : public QMessageBox {
  public:
    explicit ReportBox(const QString& message)
        : QMessageBox(QMessageBox::Critical, ToQString(ApplicationTitle()), MessageBoxText(message),
                      QMessageBox::Ok),
          message_(message) {
        setObjectName(QStringLiteral("ErrorReport"));
        setTextFormat(Qt::PlainText);
        // The label that draws the shown text gets the whole message as its accessible name, which
        // MessageBoxAccessible prefers over the shortened text.
        for (QLabel* label : findChildren<QLabel*>()) {
            if (!label->text().isEmpty() && label->text() == text()) {
                label->setAccessibleName(message_);
            }
        }
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!event->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        // Copy puts the title, the unshortened message and the button captions on the clipboard.
        // Other keys go on to QMessageBox.
        QStringList captions;
        for (const QAbstractButton* button : buttons()) {
            captions << button->text();
        }
        QGuiApplication::clipboard()->setText(
            MessageBoxCopyText(windowTitle(), message_, captions));
        event->accept();
    }

  private:
    QString message_;
};

}  // namespace

void ShowErrorReport(std::string_view message) {
    ReportBox box(ToQString(ErrorReportText(message)));
    RunModalBox(box);
}

}  // namespace kalvora::toolkit
