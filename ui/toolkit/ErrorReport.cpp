/*
 * Formats and shows the critical error box, captioned with the application title.
 */
#include "ui/toolkit/ErrorReport.h"

#include <QMessageBox>

#include "ui/toolkit/Application.h"
#include "ui/toolkit/MessageText.h"
#include "ui/toolkit/ModalBox.h"
#include "ui/toolkit/QtText.h"

namespace kalvora::toolkit {

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    // Compared as unsigned char, so a non-ASCII UTF-8 last byte also gains a stop; "Disk full"
    // becomes "Disk full.", while "Disk full!" stays as it is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

void ShowErrorReport(std::string_view message) {
    QMessageBox box(QMessageBox::Critical, ToQString(ApplicationTitle()),
                    MessageBoxText(ToQString(ErrorReportText(message))), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorReport"));
    // Plain text, so markup in a message shows literally.
    box.setTextFormat(Qt::PlainText);
    RunModalBox(box);
}

}  // namespace kalvora::toolkit
