/*
 * Loads every VT_CW_SYSTEM row into cdsData once, then fills the options record from it through
 * the option table. Each change is written to the database first with WriteSystemRows, then taken
 * into cdsData and the record, so a write that throws changes neither. Until Open has run, cdsData
 * is empty and every option reads as its missing value. Two extra keys hold date-times as scaled
 * whole numbers.
 */
#include "data/VTDataOptions.h"

#include "data/SystemRows.h"
#include "data/Transaction.h"
#include "data/VTDataMain.h"
#include "options/VTOptions.h"

namespace {

// Two date-times the store keeps for the update check and the first-print question; no options
// the user sets.
constexpr int32_t LastUpdateCheckKey = 90001;
constexpr int32_t FirstPrintPromptShownKey = 90002;

// A date-time is stored as its serial value times a million, cut to a whole number: 1.5 becomes
// "1500000".
constexpr double DateTimeScale = 1'000'000.0;

QString StoredDateTime(SerialDateTime value)
{
    return QString::number(int64_t(value * DateTimeScale));
}

} // namespace

TdmOptions::TdmOptions(TdmMain &main, TVTOptions &record) : FMain(main), FRecord(record) {}

void TdmOptions::Open()
{
    // Rows are read only on the first Open; a later Open refills the record from memory without
    // going to the database.
    if (!FOpen) {
        Transaction unit(FMain);
        FbStatement &query = FMain.ibcqueDB();
        query.SetSQL(QStringLiteral("SELECT CCS_ENUM, CCS_VALUE FROM VT_CW_SYSTEM"));
        query.Open();
        while (query.Next())
            cdsData.insert(int32_t(query.Field(0).toLongLong()), query.Field(1));
        query.Close();
        unit.Commit();
        FOpen = true;
    }
    for (const StoredOption &option : OptionTable())
        option.toRecord(FRecord, Value(option.key));
    // The placement values are never stored, so every Open resets them to 0.
    FRecord.SetPrintableLocation(0);
    FRecord.SetEdgeGuide(0);
}

OptionValue TdmOptions::Value(OptionKey key) const
{
    const StoredOption &option = StoredOptionOf(key);
    const auto found = cdsData.constFind(int32_t(key));
    // A null value reads as an empty text.
    return option.Read(found == cdsData.constEnd() ? QString::fromLatin1(option.missing) : found->toString());
}

void TdmOptions::SetValues(const QList<std::pair<OptionKey, OptionValue>> &values)
{
    QList<SystemRow> rows;
    for (const auto &[key, value] : values) {
        const StoredOption &option = StoredOptionOf(key);
        rows.append({int32_t(key), option.Stored(value),
                     QStringLiteral("The option %1").arg(QLatin1String(option.name))});
    }
    // The rows go to the database before the record changes, so a write that throws leaves the
    // record untouched.
    WriteRows(rows);
    // The record takes the value as stored, so that it reads the same after the next start.
    for (const SystemRow &row : rows) {
        const StoredOption &option = StoredOptionOf(OptionKey(row.key));
        option.toRecord(FRecord, option.Read(row.value));
    }
}

SerialDateTime TdmOptions::GetLastUpdateCheck() const
{
    const auto found = cdsData.constFind(LastUpdateCheckKey);
    // With no row yet, the last check reads as now.
    if (found == cdsData.constEnd())
        return NowDateTime();
    bool ok = false;
    const qlonglong stored = found->toString().trimmed().toLongLong(&ok);
    // A stored text that is not a whole number reads as 1 January 2000; "1500000" reads back as
    // 1.5.
    return ok ? double(stored) / DateTimeScale : DateTimeFromDate(QDate(2000, 1, 1));
}

bool TdmOptions::FirstPrintPromptPending() const
{
    const auto found = cdsData.constFind(FirstPrintPromptShownKey);
    // Pending only when the row exists with an empty or null value; a file with no row reports
    // false.
    return found != cdsData.constEnd() && found->toString().isEmpty();
}

void TdmOptions::SetPrintableLocation(uint8_t value)
{
    FRecord.SetPrintableLocation(value);
}

void TdmOptions::SetEdgeGuide(uint8_t value)
{
    FRecord.SetEdgeGuide(value);
}

void TdmOptions::SetLastUpdateCheck(SerialDateTime value)
{
    WriteRows(
        {{LastUpdateCheckKey, StoredDateTime(value), QStringLiteral("The date of the last update check")}});
}

void TdmOptions::SetFirstPrintPromptShown(SerialDateTime value)
{
    WriteRows(
        {{FirstPrintPromptShownKey, StoredDateTime(value), QStringLiteral("The date of the first print")}});
}

void TdmOptions::WriteRows(const QList<SystemRow> &rows)
{
    WriteSystemRows(FMain, rows);
    // The memory mirrors the rows that were read; a row added since is read at the next start.
    for (const SystemRow &row : rows)
        if (cdsData.contains(row.key))
            cdsData[row.key] = row.value;
}
