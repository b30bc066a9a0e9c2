#pragma once

#include "data/VTDataListBase.h"

// How far an import has got: records read from the file, payees added, records skipped.
struct ImportProgress
{
    int read = 0;
    int added = 0;
    int skipped = 0;
};
// Told after each record; false stops the import there.
using ImportProgressFunction = std::function<bool(const ImportProgress &)>;

// The payee list (VT_CW_PAYEE).
class TdmPayee : public TdmListBase
{
    Q_OBJECT

public:
    static constexpr int MaxNameLength = 120;

    TdmPayee(TdmMain &main, DataMessages &messages);

    // Why a name that is neither empty nor too long still cannot be a payee (a line break or a
    // tab would split it in every list; U+FFFD stands for bytes of a file that were not text),
    // or an empty text when it can.
    static QString NameProblem(const QString &name);

    QString GetSelectSQL() const override;
    QString TableName() const override { return QStringLiteral("VT_CW_PAYEE"); }

    // Adds a payee. Without a log the outcome is shown as a message; with one, only a failure is
    // logged, after the record prefix. True when the payee was added.
    bool Add(const QString &name, const QString &recordPrefix = QString(), const TLogProc &log = {});
    // Adds each name that the list does not hold yet (letter case ignored) once, skipping empty
    // ones; only failures are logged. The number added.
    int AddNew(const QStringList &names, const TLogProc &log);
    // Records committed together by an import: a killed import loses at most these.
    static constexpr int ImportChunk = 250;

    // Adds every payee of a tab-separated file with a "Payee" column, logging rejected records
    // and a summary. Payees are committed ImportChunk records at a time, each record under a
    // savepoint of its own. A reader error ends the import and propagates; payees added stay. A
    // failure that is not about the record itself (a full disk) ends it too, as a DataError that
    // says how many were added. progress, when given, can stop the import after any record; what
    // was added until then stays.
    void ImportFromFile(const QString &fileName, const TLogProc &log,
                        const ImportProgressFunction &progress = {});

private:
    // Inserts one payee and lists it: false when the name is listed already (letter case
    // ignored); any other failure propagates, with the transaction rolled back.
    bool Insert(const QString &name);
    static QString ListedText(const QString &name);
};
