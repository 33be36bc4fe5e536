#include "ui/toolkit/boxes/ErrorReport.h"

#include <QMessageBox>

#include "ui/toolkit/boxes/MessageText.h"
#include "ui/toolkit/boxes/ModalBox.h"
#include "ui/toolkit/kernel/ApplicationTitle.h"
#include "ui/toolkit/kernel/QtText.h"

namespace kalvora::toolkit {

void ShowErrorReport(std::string_view message) {
    QMessageBox box(QMessageBox::Critical, ToQString(ApplicationTitle()),
                    MessageBoxText(ToQString(ErrorReportText(message))), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.setTextFormat(Qt::PlainText);
    RunModalBox(box);
}

}  // namespace kalvora::toolkit
