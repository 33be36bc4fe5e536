/*
 * Handles a payroll file opened with the program in four steps. A checking pass runs over the
 * whole input with no output, then the user chooses where the results go, then the real run
 * follows, then a summary box. JobSlices lets DoInSlices advance a batch::PayrollJob 2000 lines at
 * a time, with progress as the bytes read over the input's size. A BatchFailure from either pass
 * ends in the error report and kBatchFailed. A cancel or an unchosen path returns
 * kEveryRowWorkedOut. The result opener lives in one static slot that SetResultOpener replaces.
 */
#include "ui/payroll/PayrollDoor.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <optional>
#include <utility>

#include "batch/Batch.h"
#include "ui/desktop/SystemShell.h"
#include "ui/payroll/FaultMessage.h"
#include "ui/payroll/PayrollBox.h"
#include "ui/payroll/ResultChoice.h"
#include "ui/payroll/SlicedWork.h"
#include "ui/payroll/SummaryText.h"
#include "ui/toolkit/boxes/ErrorReport.h"
#include "ui/toolkit/kernel/QtText.h"
#include "worksheet/NumberSeparators.h"

namespace kalvora::payroll {

namespace {

using toolkit::ToQString;

// Lines per slice: a few milliseconds of work.
constexpr std::size_t kLinesPerSlice = 2000;

// A payroll job advanced a slice at a time; its progress is the share of the input read.
class JobSlices final : public SlicedWork {
  public:
    explicit JobSlices(batch::PayrollJob& job) : job_(job) {}

    bool Advance() override { return job_.Advance(kLinesPerSlice); }
    double Done() const override {
        const std::optional<std::uint64_t> size = job_.InputSize();
        // When the size is unknown or the file is empty, progress stays at 0 rather than dividing
        // by zero.
        if (!size || *size == 0) {
            return 0;
        }
        return static_cast<double>(job_.Run().BytesRead()) / static_cast<double>(*size);
    }

  private:
    batch::PayrollJob& job_;
};

ResultOpener& CurrentResultOpener() {
    // The opener defaults to the system shell's open. SetResultOpener swaps in another and returns
    // the one it replaced.
    static ResultOpener opener = &OpenFileWithSystemShell;
    return opener;
}

int Refuse(const batch::BatchFailure& failure) {
    toolkit::ShowErrorReport(FaultMessage(failure.Details()));
    return batch::kBatchFailed;
}

QString Doing(const char* verb, const QString& input) {
    // Only the file name is shown: the verb "Memeriksa" and the input ".../gaji.csv" give
    // "Memeriksa gaji.csv…".
    return QString::fromUtf8(verb) + u' ' + QFileInfo(input).fileName() + u'\u2026';
}

}  // namespace

ResultOpener SetResultOpener(ResultOpener opener) {
    return std::exchange(CurrentResultOpener(), std::move(opener));
}

int RunPayrollDoor(const std::string& inputName) {
    const QString input =
        QDir::toNativeSeparators(QFileInfo(ToQString(inputName)).absoluteFilePath());
    // The separators are read once and captured by value, so both passes and the summary use the
    // same ones.
    const NumberSeparators userSeparators = CurrentNumberSeparators();
    const batch::PayrollOptions options{
        .UserSeparators = [userSeparators] { return userSeparators; }};

    // Step 1: the whole file, checked before anything is asked.
    try {
        // With no output path this pass only checks, so a faulty file is refused before the user
        // is asked anything.
        batch::PayrollJob check(input.toStdString(), std::nullopt, options);
        JobSlices slices(check);
        if (DoInSlices(slices, Doing("Memeriksa", input)) == WorkEnd::Canceled) {
            // A cancel is not treated as a failure: it ends with the ordinary status.
            return batch::kEveryRowWorkedOut;
        }
    } catch (const batch::BatchFailure& failure) {
        return Refuse(failure);
    }

    // Step 2: where the results go.
    const std::optional<QString> chosen = AskForResultPath(input);
    if (!chosen) {
        return batch::kEveryRowWorkedOut;
    }
    const std::string output = QDir::toNativeSeparators(*chosen).toStdString();

    // Step 3: the work. A job that does not finish takes its temporary file with it.
    batch::PayrollSummary summary;
    int status = batch::kEveryRowWorkedOut;
    try {
        batch::PayrollJob job(input.toStdString(), output, options);
        JobSlices slices(job);
        if (DoInSlices(slices, Doing("Menghitung", input)) == WorkEnd::Canceled) {
            return batch::kEveryRowWorkedOut;
        }
        summary = job.Run().Summary();
        status = job.Run().Status();
    } catch (const batch::BatchFailure& failure) {
        return Refuse(failure);
    }

    // Step 4: the summary, until OK.
    const std::string text =
        SummaryText(summary, QFileInfo(input).fileName().toStdString(), output, userSeparators);
    const std::array buttons{
        BoxButton{.Caption = "&Buka Hasil",
                  .OnPress = [&output] { CurrentResultOpener()(output); },
                  .KeepsBoxOpen = true},
        BoxButton{.Caption = "OK"},
    };
    // The index the box returns is not used: only OK closes it, and the run's status is returned
    // either way.
    ShowPayrollBox(BoxIcon::Information, text, buttons);
    return status;
}

}  // namespace kalvora::payroll
