#include "data/VTDataPayee.h"

#include "data/VTDataMain.h"
#include "data/VTDelimitedReader.h"

#include <algorithm>

TdmPayee::TdmPayee(TdmMain &main, TDataMessages &messages)
    : TdmListBase(main, messages, {QStringLiteral("CCP_NAME"), QStringLiteral("Name")}, 0)
{
}

QString TdmPayee::GetSelectSQL() const { return QStringLiteral("SELECT CCP_NAME FROM VT_CW_PAYEE"); }

QString TdmPayee::NameProblem(const QString &name)
{
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 32; }))
        return QStringLiteral("the payee cannot hold line breaks or tabs");
    if (name.contains(QChar::ReplacementCharacter))
        return QStringLiteral("the payee holds bytes that are not UTF-8 text");
    return QString();
}

bool TdmPayee::Insert(const QString &name)
{
    try {
        FMain.EnsureTransaction();
        TFbStatement &query = FMain.ibcqueDB();
        query.SetSQL(QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES (:CCP_NAME)"));
        query.SetParam(QStringLiteral("CCP_NAME"), name);
        query.Execute();
        FMain.CommitTransaction();
    } catch (const TFbError &e) {
        FMain.RollbackTransaction();
        if (e.Code() == TFbError::UniqueKeyViolation)
            return false;
        throw;
    }
    InsertRow({name, name});
    return true;
}

QString TdmPayee::ListedText(const QString &name) { return QStringLiteral("Payee \"%1\" has already existed.").arg(name); }

bool TdmPayee::Add(const QString &name, const QString &recordPrefix, const TLogProc &log)
{
    if (const QString problem = NameProblem(name); !problem.isEmpty()) {
        const QString text = QStringLiteral("Payee \"%1\" could not be added: %2.").arg(name.simplified(), problem);
        if (log)
            log(recordPrefix + text);
        else
            FMessages.ShowMessage(text);
        return false;
    }
    try {
        if (!Insert(name)) {
            if (log)
                log(recordPrefix + ListedText(name));
            else
                FMessages.ShowMessage(ListedText(name));
            return false;
        }
    } catch (const TFbError &e) {
        ReportFailure(QStringLiteral("Payee \"%1\" could not be added").arg(name), e, recordPrefix, log);
        return false;
    }
    if (!log)
        FMessages.ShowMessage(QStringLiteral("Payee \"%1\" has been added successfully.").arg(name));
    return true;
}

int TdmPayee::AddNew(const QStringList &names, const TLogProc &log)
{
    Open();
    const auto listed = [this](const QString &name) {
        for (int row = 0; row < cdsData.rowCount(); ++row)
            if (cdsData.ValueRef(row, 0).toString().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    int added = 0;
    for (const QString &name : names)
        if (!name.isEmpty() && !listed(name) && Add(name, QString(), log))
            ++added;
    return added;
}

void TdmPayee::ImportFromFile(const QString &fileName, const TLogProc &log)
{
    TDelimitedFileReader reader(TDelimitedReader::DefaultBufferSize);
    reader.SetFile(fileName, true);
    reader.SetHeaderPresent(true);
    reader.SetFieldSeparatorCharCode(9);
    reader.SetActive(true);

    int read = 0;
    int added = 0;
    while (!reader.Eof()) {
        ++read;
        const QString prefix = QStringLiteral("Record #%1: ").arg(read);
        QString error;
        QString payee;
        bool hasColumn = false;
        for (int i = 0; i < reader.FieldCount(); ++i) {
            const TDelimitedField &field = reader.Fields(i);
            if (field.HeaderName != QLatin1String("Payee"))
                continue;
            hasColumn = true;
            // Blanks and control characters at either end are not part of a name.
            qsizetype start = 0;
            qsizetype end = field.Value.size();
            while (start < end && field.Value.at(start).unicode() <= 32)
                ++start;
            while (end > start && field.Value.at(end - 1).unicode() <= 32)
                --end;
            payee = field.Value.mid(start, end - start);
            if (payee.size() > MaxNameLength)
                error = QStringLiteral("Payee cannot be more than 120 characters. ");
            else if (payee.isEmpty())
                error = QStringLiteral("Payee cannot be empty. ");
            else if (const QString problem = NameProblem(payee); !problem.isEmpty())
                error = problem.at(0).toUpper() + problem.mid(1) + QStringLiteral(". ");
        }
        if (!hasColumn)
            error = QStringLiteral("Payee cannot be empty. ");
        if (!error.isEmpty()) {
            log(prefix + error);
        } else {
            try {
                if (Insert(payee))
                    ++added;
                else
                    log(prefix + ListedText(payee));
            } catch (const TFbError &e) {
                // Not about this record (a full disk, a lost file): every further record would fail
                // the same way.
                ReportFailure(QStringLiteral("Payee \"%1\" could not be added").arg(payee), e, prefix, log);
                log(QString());
                log(QStringLiteral("Imported: %1").arg(added));
                reader.SetActive(false);
                throw TDataError(TDataError::General,
                                 QStringLiteral("The import stopped at record #%1: %2. %3 payees were added before it.")
                                     .arg(read)
                                     .arg(QString(e.Message()).replace(QStringLiteral("\n-"), QStringLiteral("; ")))
                                     .arg(added));
            }
        }
        reader.Next();
    }
    if (read - added > 0)
        log(QString());
    log(QStringLiteral("Total: %1").arg(read));
    log(QStringLiteral("Imported: %1").arg(added));
    log(QStringLiteral("Skipped: %1").arg(read - added));
    reader.SetActive(false);
}
