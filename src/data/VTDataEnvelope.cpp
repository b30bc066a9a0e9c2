/*
 * Keeps the list of envelope sizes, with a flag on the default one, whose id is stored as text in
 * a VT_CW_SYSTEM row. Open reads the list through the base class and then sets the flags from
 * GetDefaultName. SetDefault writes the new id through WriteSystemRows and then moves the flag.
 * Add inserts a size and puts its generated id into the list, and GetEnvelope reads one size by
 * name.
 */
#include "data/VTDataEnvelope.h"

#include "data/SystemRows.h"
#include "data/Transaction.h"
#include "data/VTDataMain.h"

namespace {

// The CCS_ENUM of the system row that holds the default envelope's id.
constexpr int DefaultEnvelopeKey = 10001;

} // namespace

// The select fills CCE_ID and CCE_NAME, and the base Open copies CCE_NAME, the last field read,
// into Name. Default stays empty until Open here sets it.
TdmEnvelope::TdmEnvelope(TdmMain &main, DataMessages &messages)
    : TdmListBase(main, messages,
                  {QStringLiteral("CCE_ID"), QStringLiteral("CCE_NAME"), QStringLiteral("Name"),
                   QStringLiteral("Default")},
                  NameKeyColumn)
{
}

QString TdmEnvelope::GetSelectSQL() const
{
    return QStringLiteral("SELECT CCE_ID, CCE_NAME FROM VT_CW_ENVELOPE");
}

void TdmEnvelope::Open()
{
    // The flags are set only on the call that actually reads the list.
    if (IsOpen())
        return;
    TdmListBase::Open();
    const QString defaultName = GetDefaultName();
    // An empty default name marks no row, even a row whose name is empty.
    for (int row = 0; row < cdsData.rowCount(); ++row)
        cdsData.SetValue(row, DefaultColumn,
                         cdsData.Value(row, NameKeyColumn).toString() == defaultName &&
                             !defaultName.isEmpty());
}

void TdmEnvelope::Add(const TVTDataEnvelope &envelope)
{
    try {
        Transaction unit(FMain);
        FbStatement &query = FMain.ibcqueDB();
        query.SetSQL(QStringLiteral("INSERT INTO VT_CW_ENVELOPE (CCE_NAME, CCE_WIDTH, CCE_HEIGHT) "
                                    "VALUES (:CCE_NAME, :CCE_WIDTH, :CCE_HEIGHT) RETURNING CCE_ID"));
        query.SetParam(QStringLiteral("CCE_NAME"), envelope.Name);
        query.SetParam(QStringLiteral("CCE_WIDTH"), envelope.Width);
        query.SetParam(QStringLiteral("CCE_HEIGHT"), envelope.Height);
        query.Execute();
        // The RETURNING clause makes the generated CCE_ID readable after Execute. It is taken
        // before Close, and the new list row gets it with the Default flag off.
        const QVariant id = query.Field(QStringLiteral("CCE_ID"));
        query.Close();
        unit.Commit();
        InsertRow({id, envelope.Name, envelope.Name, false});
    } catch (const FbError &e) {
        if (e.Code() == FbError::UniqueKeyViolation)
            FMessages.ShowMessage(
                QStringLiteral("An envelope size named \"%1\" already exists.").arg(envelope.Name));
        else
            ReportFailure(QStringLiteral("The envelope size \"%1\" could not be added").arg(envelope.Name), e,
                          QString(), {});
    }
}

QString TdmEnvelope::GetDefaultName()
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    // The stored text is compared as text, so a value that is not a number matches no envelope.
    query.SetSQL(
        QStringLiteral("SELECT E.CCE_NAME FROM VT_CW_SYSTEM S JOIN VT_CW_ENVELOPE E "
                       "ON S.CCS_VALUE = CAST(E.CCE_ID AS VARCHAR(20)) WHERE S.CCS_ENUM = :CCS_ENUM"));
    query.SetParam(QStringLiteral("CCS_ENUM"), int32_t(DefaultEnvelopeKey));
    query.Open();
    const QString name = query.Next() ? query.Field(0).toString() : QString();
    query.Close();
    unit.Commit();
    return name;
}

void TdmEnvelope::GetEnvelope(const QString &name, TVTDataEnvelope &envelope)
{
    Transaction unit(FMain);
    FbStatement &query = FMain.ibcqueDB();
    query.SetSQL(QStringLiteral("SELECT CCE_WIDTH, CCE_HEIGHT, CCE_LANDSCAPE FROM VT_CW_ENVELOPE "
                                "WHERE CCE_NAME = :CCE_NAME"));
    query.SetParam(QStringLiteral("CCE_NAME"), name);
    query.Open();
    if (query.Next()) {
        envelope.Width = int32_t(query.Field(0).toLongLong());
        envelope.Height = int32_t(query.Field(1).toLongLong());
        // Only the text "Y" means landscape. Any other value, null included, means portrait.
        envelope.Landscape = query.Field(2).toString() == QLatin1String("Y");
    } else {
        envelope.Width = 0;
        envelope.Height = 0;
        envelope.Landscape = false;
    }
    query.Close();
    unit.Commit();
}

void TdmEnvelope::SetDefault()
{
    const int row = CurrentSourceRow();
    // When the view is empty or the current envelope is already the default, nothing is written.
    if (row < 0 || cdsData.Value(row, DefaultColumn).toBool())
        return;
    // The id is stored as decimal text, the form the CAST in GetDefaultName compares against. If
    // the write throws, the flags stay as they were.
    WriteSystemRows(FMain, {{DefaultEnvelopeKey, QString::number(cdsData.Value(row, IdColumn).toLongLong()),
                             QStringLiteral("The default envelope")}});
    for (int other = 0; other < cdsData.rowCount(); ++other)
        cdsData.SetValue(other, DefaultColumn, other == row);
}
