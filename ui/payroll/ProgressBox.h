#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kalvora::payroll {

// The box shown while a long payroll is read or worked out: the application's title, a line
// saying what is done, a progress bar and "Batal". Batal, Enter on it, Esc and the title bar's
// close button cancel: the box closes with Rejected. The work closes it with Accepted when it
// is through. Ctrl+C copies the box as the toolkit's boxes do. Run it with RunModalBox.
class ProgressBox : public QDialog {
  public:
    explicit ProgressBox(const QString& caption);

    // How much is done, from 0 to 1.
    void SetProgress(double done);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* caption_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace kalvora::payroll
