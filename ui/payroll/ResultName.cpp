/*
 * Names and places the proposed results file. "-zakat" goes before the last extension, and the
 * folder is the input's own when a probe file can be created there; otherwise it is the documents
 * folder.
 */
#include "ui/payroll/ResultName.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kalvora::payroll {

QString ResultFileName(const QString& input) {
    const QFileInfo file(input);
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name whose only dot starts it (".csv") has no extension: it is all name.
    if (dot <= 0) {
        return name + QStringLiteral("-zakat");
    }
    // Only the last dot splits the name: "a.b.csv" gives "a.b-zakat.csv".
    return name.left(dot) + QStringLiteral("-zakat") + name.mid(dot);
}

QString ProposedResultPath(const QString& input, const QString& documents) {
    const QString besideInput = QFileInfo(input).absolutePath();
    const QString folder = FolderTakesNewFiles(besideInput) ? besideInput : documents;
    return QDir(folder).filePath(ResultFileName(input));
}

bool FolderTakesNewFiles(const QString& folder) {
    // XXXXXX becomes a unique suffix, and QTemporaryFile removes the probe when it is destroyed on
    // return.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kalvora-XXXXXX")));
    return probe.open();
}

}  // namespace kalvora::payroll
