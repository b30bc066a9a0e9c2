#pragma once

#include "data/VTDataListBase.h"

// The payee list (VT_CW_PAYEE).
class TdmPayee : public TdmListBase
{
    Q_OBJECT

public:
    static constexpr int MaxNameLength = 120;

    TdmPayee(TdmMain &main, TDataMessages &messages);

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
    // Adds every payee of a tab-separated file with a "Payee" column, logging rejected records
    // and a summary. A reader error ends the import and propagates; payees added stay. A failure
    // that is not about the record itself (a full disk) ends it too, as a TDataError that says how
    // many were added.
    void ImportFromFile(const QString &fileName, const TLogProc &log);

private:
    // Inserts one payee and lists it: false when the name is listed already (letter case
    // ignored); any other failure propagates, with the transaction rolled back.
    bool Insert(const QString &name);
    static QString ListedText(const QString &name);
};
