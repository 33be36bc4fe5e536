/*
 * Checks how the result file's name and folder are chosen from the input path. ResultFileName
 * keeps only the file name and puts -zakat before its last extension. ProposedResultPath places
 * that name beside the input when the input's folder can take a new file, and otherwise in the
 * documents folder passed in. The probe of the folder must leave nothing behind.
 */
#include "ui/payroll/ResultName.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QTemporaryDir>

namespace kalvora::payroll {
namespace {

TEST(ResultName, ZakatGoesBeforeTheLastExtension) {
    struct Row {
        const char* Input;
        const char* Expected;
    };
    // A leading dot counts as no extension, so ".csv" becomes ".csv-zakat", while a trailing dot
    // counts as an empty one; dots in folder names are ignored.
    const Row rows[] = {
        {"gaji.csv", "gaji-zakat.csv"},
        {"/home/budi/Dokumen/gaji.csv", "gaji-zakat.csv"},
        {"gaji", "gaji-zakat"},
        {"laporan.gaji.2026.csv", "laporan.gaji.2026-zakat.csv"},
        {"/tmp/folder.with.dots/gaji", "gaji-zakat"},
        {".csv", ".csv-zakat"},
        {"gaji.", "gaji-zakat."},
        {"Gaji Mei 2026.TXT", "Gaji Mei 2026-zakat.TXT"},
        {"gaji\u00e9.csv", "gaji\u00e9-zakat.csv"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Input);
        EXPECT_EQ(ResultFileName(QString::fromUtf8(row.Input)).toStdString(), row.Expected);
    }
}

TEST(ResultName, ProposedBesideTheInputOrInTheDocumentsWhenItsFolderTakesNoFile) {
    QTemporaryDir beside;
    QTemporaryDir documents;
    const QString input = QDir(beside.path()).filePath(QStringLiteral("gaji.csv"));
    EXPECT_EQ(ProposedResultPath(input, documents.path()),
              QDir(beside.path()).filePath(QStringLiteral("gaji-zakat.csv")));
    EXPECT_EQ(QDir(beside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{})
        << "the probe leaves nothing";

#ifndef _WIN32
    // Not even root makes a file in /proc; nor in a folder that does not exist.
    for (const QString& unwritable :
         {QStringLiteral("/proc/gaji.csv"), beside.path() + QStringLiteral("/gone/gaji.csv")}) {
        SCOPED_TRACE(unwritable.toStdString());
        EXPECT_EQ(ProposedResultPath(unwritable, documents.path()),
                  QDir(documents.path()).filePath(QStringLiteral("gaji-zakat.csv")));
    }
    // Root ignores permission bits, so the read-only folder case runs only for other users.
    if (geteuid() != 0) {
        // Without write permission the folder refuses new files, so the documents folder is
        // proposed.
        QFile::setPermissions(beside.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(ProposedResultPath(input, documents.path()),
                  QDir(documents.path()).filePath(QStringLiteral("gaji-zakat.csv")));
        // Write permission is restored so that QTemporaryDir can delete the folder.
        QFile::setPermissions(beside.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
#endif
}

}  // namespace
}  // namespace kalvora::payroll
