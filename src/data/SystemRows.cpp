#include "data/SystemRows.h"

#include "data/Transaction.h"
#include "data/VTDataMain.h"

#include <QThread>

void WriteSystemRows(TdmMain &main, const QList<SystemRow> &rows)
{
    constexpr int Attempts = 20;
    for (int attempt = 1;; ++attempt) {
        const SystemRow *current = nullptr;
        try {
            Transaction unit(main);
            FbStatement &query = main.ibcqueDB();
            query.SetSQL(
                QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = :CCS_VALUE WHERE CCS_ENUM = :CCS_ENUM"));
            for (const SystemRow &row : rows) {
                current = &row;
                query.SetParam(QStringLiteral("CCS_VALUE"), row.value);
                query.SetParam(QStringLiteral("CCS_ENUM"), row.key);
                // Every row is there from the file's set-up on; an update that finds none stores nothing.
                if (query.Execute() != 1)
                    throw DataError(DataError::General,
                                    QStringLiteral("%1 has no row in the data file, so it was not stored.")
                                        .arg(row.name));
            }
            unit.Commit();
            return;
        } catch (const FbError &e) {
            // The scope has rolled the attempt back.
            if (e.IsConflict() && attempt < Attempts) {
                QThread::msleep(10 * attempt);
                continue;
            }
            if (e.Code() == FbError::EngineTimeout)
                throw; // the process must end; its callers know this error by its code
            const QString name = current ? current->name : QStringLiteral("The change");
            throw DataError(DataError::General,
                            QStringLiteral("%1 could not be stored: %2").arg(name, e.Message()));
        }
    }
}
