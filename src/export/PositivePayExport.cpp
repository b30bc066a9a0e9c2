/*
 * Checks a report file name, selects the account's cheques, writes them as CSV or XLSX under a
 * temporary name, marks them and renames the file, all inside one transaction. PositivePayFormatOf
 * picks the format from the extension. PositivePayFileProblem rejects unknown extensions and names
 * already taken. ExportPositivePay calls it first, then builds the sheet with PositivePaySheet and
 * hands it to WriteCsv or WriteXlsx.
 */
#include "export/PositivePayExport.h"

#include "common/Error.h"
#include "data/FileSafety.h"
#include "data/Transaction.h"
#include "export/CsvFile.h"
#include "export/PositivePaySheet.h"
#include "export/XlsxFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

std::optional<PositivePayFormat> PositivePayFormatOf(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("csv"))
        return PositivePayFormat::Csv;
    if (extension == QLatin1String("xlsx"))
        return PositivePayFormat::Xlsx;
    return std::nullopt;
}

QString PositivePayFileProblem(const QString &fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    if (!PositivePayFormatOf(fileName))
        return QStringLiteral(
                   "%1 is neither a .csv nor an .xlsx file: the name's extension chooses the format.")
            .arg(shown);
    // isSymLink is checked too because exists() follows a link: a dangling link reports false yet
    // still holds the name.
    if (QFileInfo(fileName).exists() || QFileInfo(fileName).isSymLink())
        return QStringLiteral("%1 exists already: choose a new name, so that no earlier report is lost.")
            .arg(shown);
    return {};
}

int ExportPositivePay(TdmMain &main, const Account &account, const PositivePaySelection &selection,
                      const QString &fileName, bool full)
{
    if (const QString problem = PositivePayFileProblem(fileName); !problem.isEmpty())
        throw Error(problem);
    if (full)
        if (const QString problem = FullReportProblem(account); !problem.isEmpty())
            throw Error(problem);

    Transaction unit(main);
    PositivePay positivePay(main);
    const QVector<PositivePayCheque> cheques = positivePay.Select(account.Id, selection);
    if (cheques.isEmpty()) {
        unit.Commit();
        return 0;
    }

    const QString shown = QDir::toNativeSeparators(fileName);
    // Beside the target, so that giving it its name is a rename on one file system.
    QTemporaryFile part(fileName + QStringLiteral(".XXXXXX.tmp"));
    if (!part.open())
        throw Error(QStringLiteral("The report cannot be written to %1: %2.").arg(shown, part.errorString()));
    // The file is closed at once because only its unique name is needed and the writers open the
    // path themselves. Until setAutoRemove(false) below, the object still deletes the file when a
    // throw unwinds it.
    part.close();
    const Sheet sheet = PositivePaySheet(account, cheques, full);
    // Dereferencing is sound here: PositivePayFileProblem has already refused any name that has no
    // format.
    if (*PositivePayFormatOf(fileName) == PositivePayFormat::Csv)
        WriteCsv(sheet, part.fileName());
    else
        WriteXlsx(sheet, part.fileName());
    FileSafety::SyncFile(part.fileName());

    // The cheques are marked before the rename, inside the uncommitted transaction, so a failed
    // rename throws and the marks never reach a commit.
    positivePay.Stamp(cheques, QDateTime::currentDateTime());
    try {
        FileSafety::Rename(part.fileName(), fileName, false);
    } catch (const Error &e) {
        // The temporary name gone means the file took its name before the failure: it is ours.
        if (!QFileInfo::exists(part.fileName()))
            QFile::remove(fileName);
        throw Error(QStringLiteral("The report was not written and no cheque was marked as reported: %1.")
                        .arg(e.Message()));
    }
    part.setAutoRemove(false); // it has its name now
    try {
        unit.Commit();
    } catch (...) {
        QFile::remove(fileName);
        throw;
    }
    return int(cheques.size());
}
