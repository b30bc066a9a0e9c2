/*
 * Keeps the payee table VT_CW_PAYEE and its in-memory list in step, for single names, for name
 * lists and for tab-separated files. Add checks a name with NameProblem and inserts it through
 * Insert, which lists the row only after its transaction commits. ImportFromFile pulls records
 * from a TDelimitedFileReader, checks each payee with RecordPayee and RecordPayeeProblem, and
 * inserts each one under its own nested transaction inside a chunk that commits every ImportChunk
 * records. Rows of a chunk are held in pending and reach cdsData only when that chunk commits.
 */
#include "data/VTDataPayee.h"

#include "data/Transaction.h"
#include "data/VTDataMain.h"
#include "data/VTDelimitedReader.h"

#include <algorithm>
#include <optional>

TdmPayee::TdmPayee(TdmMain &main, DataMessages &messages)
    : TdmListBase(main, messages, {QStringLiteral("CCP_NAME"), QStringLiteral("Name")}, 0)
{
}

QString TdmPayee::GetSelectSQL() const
{
    return QStringLiteral("SELECT CCP_NAME FROM VT_CW_PAYEE");
}

QString TdmPayee::NameProblem(const QString &name)
{
    // Any code below 32 counts, so a CR, an LF or a tab anywhere in the name is refused, not just
    // at the ends.
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 32; }))
        return QStringLiteral("the payee cannot hold line breaks or tabs");
    // The delimited file reader turns undecodable bytes, including a character cut off at the end
    // of the file, into U+FFFD, so this is how such input shows up here.
    if (name.contains(QChar::ReplacementCharacter))
        return QStringLiteral("the payee holds bytes that are not UTF-8 text");
    return QString();
}

bool TdmPayee::Insert(const QString &name)
{
    try {
        Transaction unit(FMain);
        FbStatement &query = FMain.ibcqueDB();
        query.SetSQL(QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES (:CCP_NAME)"));
        query.SetParam(QStringLiteral("CCP_NAME"), name);
        query.Execute();
        // Commit is reached only after Execute succeeds, so InsertRow below lists a name only once
        // it is stored.
        unit.Commit();
    } catch (const FbError &e) {
        // A duplicate is an expected outcome and becomes false; every other database error leaves
        // through the rethrow.
        if (e.Code() == FbError::UniqueKeyViolation)
            return false;
        throw;
    }
    InsertRow({name, name});
    return true;
}

QString TdmPayee::ListedText(const QString &name)
{
    return QStringLiteral("Payee \"%1\" has already existed.").arg(name);
}

bool TdmPayee::Add(const QString &name, const QString &recordPrefix, const TLogProc &log)
{
    if (const QString problem = NameProblem(name); !problem.isEmpty()) {
        const QString text =
            QStringLiteral("Payee \"%1\" could not be added: %2.").arg(name.simplified(), problem);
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
    } catch (const FbError &e) {
        ReportFailure(QStringLiteral("Payee \"%1\" could not be added").arg(name), e, recordPrefix, log);
        return false;
    }
    // With a log only failures are reported, so a batch of additions stays quiet when all goes
    // well.
    if (!log)
        FMessages.ShowMessage(QStringLiteral("Payee \"%1\" has been added successfully.").arg(name));
    return true;
}

int TdmPayee::AddNew(const QStringList &names, const TLogProc &log)
{
    // The table is opened before the lambda scans cdsData, which it reads row by row in column 0.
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

namespace {

// The payee of a record, blanks and control characters at either end dropped; empty when the
// record has no Payee field.
QString RecordPayee(const TDelimitedFileReader &reader)
{
    for (int i = 0; i < reader.FieldCount(); ++i) {
        const TDelimitedField &field = reader.Fields(i);
        if (field.HeaderName != QLatin1String("Payee"))
            continue;
        qsizetype start = 0;
        qsizetype end = field.Value.size();
        // Codes up to 32 are trimmed, which covers the space and every control character, so "
        // Bob\r" becomes "Bob".
        while (start < end && field.Value.at(start).unicode() <= 32)
            ++start;
        while (end > start && field.Value.at(end - 1).unicode() <= 32)
            --end;
        // Only the first field headed "Payee" is used; any later field with the same heading is
        // ignored.
        return field.Value.mid(start, end - start);
    }
    return QString();
}

// Why a record's payee cannot be added, as the import log says it; empty when it can.
QString RecordPayeeProblem(const QString &payee)
{
    // Length is tested before emptiness, and both come before NameProblem, so a record gets
    // exactly one reason.
    if (payee.size() > TdmPayee::MaxNameLength)
        return QStringLiteral("Payee cannot be more than 120 characters. ");
    if (payee.isEmpty())
        return QStringLiteral("Payee cannot be empty. ");
    if (const QString problem = TdmPayee::NameProblem(payee); !problem.isEmpty())
        return problem.at(0).toUpper() + problem.mid(1) + QStringLiteral(". ");
    return QString();
}

} // namespace

void TdmPayee::ImportFromFile(const QString &fileName, const TLogProc &log,
                              const ImportProgressFunction &progress)
{
    TDelimitedFileReader reader(TDelimitedReader::DefaultBufferSize);
    // Separator 9 is the tab, and true lets a byte-order mark choose UTF-16 or UTF-8.
    reader.SetFile(fileName, true);
    reader.SetHeaderPresent(true);
    reader.SetFieldSeparatorCharCode(9);
    reader.SetActive(true);

    ImportProgress counts;
    std::optional<Transaction> chunk;   // the records since the last commit
    QVector<QVector<QVariant>> pending; // inserted in chunk, not yet committed
    FbStatement &query = FMain.ibcqueDB();
    // The commit lambda does nothing when no chunk is open, so calling it at a chunk boundary with
    // only skipped records, or twice in a row, is harmless. counts.added grows only here, by the
    // rows that were actually committed.
    const auto commit = [&] {
        if (!chunk)
            return;
        chunk->Commit();
        chunk.reset();
        counts.added += int(pending.size());
        cdsData.InsertMany(std::move(pending));
        pending.clear();
    };
    const auto summary = [&] {
        log(QStringLiteral("Total: %1").arg(counts.read));
        log(QStringLiteral("Imported: %1").arg(counts.added));
        log(QStringLiteral("Skipped: %1").arg(counts.skipped));
    };

    try {
        while (!reader.Eof()) {
            ++counts.read;
            const QString prefix = QStringLiteral("Record #%1: ").arg(counts.read);
            const QString payee = RecordPayee(reader);
            if (const QString problem = RecordPayeeProblem(payee); !problem.isEmpty()) {
                log(prefix + problem);
                ++counts.skipped;
            } else {
                // The chunk transaction opens lazily with the first record that passes the checks,
                // so a file of rejected records never opens one.
                if (!chunk)
                    chunk.emplace(FMain);
                try {
                    // Nested in the chunk: a savepoint that a duplicate rolls back alone.
                    Transaction record(FMain);
                    query.SetSQL(QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES (:CCP_NAME)"));
                    query.SetParam(QStringLiteral("CCP_NAME"), payee);
                    query.Execute();
                    record.Commit();
                    // The row waits in pending until the chunk commits, so the list never shows a
                    // payee that a later failure could still undo.
                    pending.append({payee, payee});
                } catch (const FbError &e) {
                    if (e.Code() != FbError::UniqueKeyViolation)
                        throw;
                    log(prefix + ListedText(payee));
                    ++counts.skipped;
                }
            }
            // Chunks are counted in records read, skipped ones included: with ImportChunk 250,
            // commits fall after records 250, 500 and so on.
            if (counts.read % ImportChunk == 0)
                commit();
            ImportProgress shown = counts;
            // The progress callback is shown the pending rows as added, although counts.added
            // holds only committed ones.
            shown.added += int(pending.size());
            if (progress && !progress(shown)) {
                // A stop keeps everything inserted so far by committing the open chunk before the
                // summary.
                commit();
                log(QString());
                log(QStringLiteral("The import was stopped after record #%1.").arg(counts.read));
                summary();
                reader.SetActive(false);
                return;
            }
            reader.Next();
        }
        commit();
    } catch (const FbError &e) {
        // Not about one record (a full disk, a lost file): every further record would fail the
        // same way. The records since the last commit are undone with the chunk.
        chunk.reset();
        // counts.added still holds only committed payees, so the log and the DataError report what
        // really stays in the table.
        pending.clear();
        ReportFailure(QStringLiteral("The import stopped"), e,
                      QStringLiteral("Record #%1: ").arg(counts.read), log);
        log(QString());
        log(QStringLiteral("Imported: %1").arg(counts.added));
        reader.SetActive(false);
        throw DataError(
            DataError::General,
            QStringLiteral("The import stopped at record #%1: %2. %3 payees were added before it.")
                .arg(counts.read)
                .arg(QString(e.Message()).replace(QStringLiteral("\n-"), QStringLiteral("; ")))
                .arg(counts.added));
    } catch (...) {
        // A reader error: the payees read before it stay.
        commit();
        throw;
    }
    // An empty line separates the skipped records' log lines from the summary only when there were
    // any.
    if (counts.skipped > 0)
        log(QString());
    summary();
    reader.SetActive(false);
}
