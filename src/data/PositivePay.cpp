/*
 * Reads and marks the cheques of the Positive Pay report through TdmMain's shared statement, each
 * call inside a Transaction scope that it commits at its end. Select builds its WHERE clause from
 * fixed pieces chosen by the selection and binds the account and dates as parameters. Stamp writes
 * the report time on each selected cheque not yet marked, and throws before its commit when any
 * row no longer matches.
 */
#include "data/PositivePay.h"

#include "data/Transaction.h"
#include "data/VTDataMain.h"

PositivePay::PositivePay(TdmMain &main) : FMain(main) {}

QVector<PositivePayCheque> PositivePay::Select(int64_t accountId, const PositivePaySelection &selection)
{
    // Only fixed text joins the statement; the values are parameters.
    QString sql = QStringLiteral("SELECT CCT_ID, CCT_CHEQUE_NO, CCT_DATE, CAST(CCT_AMOUNT AS VARCHAR(32)), "
                                 "CCT_PAYEE, CCT_PPS_EXPORTED "
                                 "FROM VT_CW_TRANSACTION JOIN VT_CW_ACCOUNT ON CCAC_ID = CCT_ACCOUNT "
                                 "WHERE CCT_ACCOUNT = :ACCOUNT AND CCT_CHEQUE_NO NOT IN ('DEPOSIT', "
                                 "'WITHDRAWAL') AND CCT_VOIDED = 'N' ");
    // The join gives each row its account's threshold. Without All, a cheque below it or already
    // carrying an export mark is left out.
    if (!selection.All)
        sql += QStringLiteral("AND CCT_AMOUNT >= CCAC_PPS_THRESHOLD AND CCT_PPS_EXPORTED IS NULL ");
    if (!selection.From.isNull())
        sql += QStringLiteral("AND CCT_DATE >= :FROM_DATE ");
    // Each bound adds its condition and parameter only when set; dates go as ISO text
    // (yyyy-MM-dd).
    if (!selection.To.isNull())
        sql += QStringLiteral("AND CCT_DATE <= :TO_DATE ");
    // CCT_ID after the number keeps cheques with equal numbers in a fixed order.
    sql += QStringLiteral("ORDER BY CCT_CHEQUE_NO, CCT_ID");

    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(sql);
    query.SetParam(QStringLiteral("ACCOUNT"), accountId);
    if (!selection.From.isNull())
        query.SetParam(QStringLiteral("FROM_DATE"), selection.From.toString(Qt::ISODate));
    if (!selection.To.isNull())
        query.SetParam(QStringLiteral("TO_DATE"), selection.To.toString(Qt::ISODate));
    query.Open();
    QVector<PositivePayCheque> cheques;
    // Fields are read by position in the SELECT list. The amount arrives as its decimal text and
    // goes through ParseMoney.
    while (query.Next())
        cheques.append({query.Field(0).toLongLong(), query.Field(1).toString(), query.Field(2).toDate(),
                        ParseMoney(query.Field(3).toString()), query.Field(4).toString(),
                        query.Field(5).toDateTime()});
    query.Close();
    unit.Commit();
    return cheques;
}

void PositivePay::Stamp(const QVector<PositivePayCheque> &cheques, const QDateTime &at)
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(QStringLiteral("UPDATE VT_CW_TRANSACTION SET CCT_PPS_EXPORTED = :AT "
                                "WHERE CCT_ID = :ID AND CCT_VOIDED = 'N' AND CCT_PPS_EXPORTED IS NULL"));
    const QString stamp = at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    try {
        for (const PositivePayCheque &cheque : cheques) {
            // A cheque already marked when selected is skipped, so it keeps its first mark and
            // never counts as a failure.
            if (!cheque.Exported.isNull())
                continue;
            query.SetParam(QStringLiteral("AT"), stamp);
            query.SetParam(QStringLiteral("ID"), cheque.Id);
            // The WHERE clause requires the row to be unvoided and unmarked, so 0 rows means it
            // changed since it was selected. Throwing here ends the scope without committing the
            // earlier updates.
            if (query.Execute() != 1)
                throw Error(
                    QStringLiteral("Cheque %1 was voided, deleted or reported by another program while "
                                   "this report was made; nothing was reported. Make the report again.")
                        .arg(cheque.Number));
        }
    } catch (const FbError &e) {
        // Errors other than a conflict pass unchanged; a conflict becomes a message asking to try
        // again.
        if (!e.IsConflict())
            throw;
        throw Error(
            QStringLiteral("Another program is changing these cheques; nothing was reported. Make the "
                           "report again when it has finished."));
    }
    unit.Commit();
}
