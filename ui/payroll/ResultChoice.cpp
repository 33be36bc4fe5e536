/*
 * Runs the save dialog for the results. It proposes a path beside the input or in the documents
 * folder and offers a filter for the input's extension. It loops until the user cancels or picks a
 * path that is not the input, comparing file identities rather than path strings.
 */
#include "ui/payroll/ResultChoice.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>

#include "batch/FileIdentity.h"
#include "ui/payroll/PayrollBox.h"
#include "ui/payroll/ResultName.h"

namespace kalvora::payroll {

namespace {

// The input's kind of file first, then every file.
QString Filters(const QString& input) {
    const QString all = QStringLiteral("Semua berkas (*)");
    const QString name = QFileInfo(input).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name whose only dot starts it, or that ends in a dot, gets just the catch-all filter;
    // "gaji.csv" gives "Berkas CSV (*.csv);;Semua berkas (*)".
    if (dot <= 0 || dot + 1 == name.size()) {
        return all;  // no extension (ResultFileName's rule)
    }
    const QString suffix = name.mid(dot + 1);
    return QStringLiteral("Berkas %1 (*.%2);;").arg(suffix.toUpper(), suffix) + all;
}

bool IsTheInput(const QString& chosen, const QString& input) {
    // When the input's identity cannot be read, nothing counts as the input, so any chosen path is
    // accepted.
    const std::optional<batch::FileIdentity> read = batch::IdentityOf(input.toStdString());
    return read && batch::IdentityOf(chosen.toStdString()) == read;
}

void SayItIsTheInput(const QString& chosen) {
    const std::string message = "Hasil tidak dapat disimpan di " +
                                QDir::toNativeSeparators(chosen).toStdString() +
                                ": itu berkas gaji yang sedang dihitung. Pilih nama lain.";
    const std::array buttons{BoxButton{.Caption = "OK"}};
    ShowPayrollBox(BoxIcon::Warning, message, buttons);
}

}  // namespace

std::optional<QString> AskForResultPath(const QString& input) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString proposal = ProposedResultPath(input, documents);
    const QString filters = Filters(input);
    // Each round reopens the dialog at the same proposal, not at the refused path.
    for (;;) {
        const QString chosen = QFileDialog::getSaveFileName(
            nullptr, QStringLiteral("Simpan Hasil Perhitungan"), proposal, filters);
        // An empty name is the dialog's cancel.
        if (chosen.isEmpty()) {
            return std::nullopt;
        }
        if (!IsTheInput(chosen, input)) {
            return chosen;
        }
        SayItIsTheInput(chosen);
    }
}

}  // namespace kalvora::payroll
