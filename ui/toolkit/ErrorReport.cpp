#include "ui/toolkit/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "ui/toolkit/Application.h"
#include "ui/toolkit/ModalBox.h"
#include "ui/toolkit/QtText.h"

namespace kalvora::toolkit {

namespace {

class ErrorReportBox : public QMessageBox {
  public:
    ErrorReportBox(const QString& caption, const QString& text)
        : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok) {
        setObjectName(QStringLiteral("ErrorReport"));
        setTextFormat(Qt::PlainText);
        setWindowModality(Qt::ApplicationModal);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!centred_) {
            centred_ = true;
            CentreOnActiveScreen(*this);
        }
    }

  private:
    bool centred_ = false;
};

}  // namespace

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

void ShowErrorReport(std::string_view message) {
    BeginModalBox();
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    ErrorReportBox box(ToQString(ApplicationTitle()), ToQString(ErrorReportText(message)));
    box.exec();
    if (previouslyActive != nullptr && previouslyActive->isVisible()) {
        previouslyActive->activateWindow();
    }
}

}  // namespace kalvora::toolkit
