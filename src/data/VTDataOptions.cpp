#include "data/VTDataOptions.h"

#include "data/VTDataListBase.h"
#include "data/VTDataMain.h"
#include "options/VTOptions.h"

#include <QThread>

namespace {

enum Key : int32_t {
    ChequeLayout = 10002,
    PrinterOffsetX = 10003,
    PrinterOffsetY = 10004,
    PayeePrefix = 10005,
    PayeeSuffix = 10006,
    AmountPrefix = 10007,
    AmountSuffix = 10008,
    AmountWordingPrefix = 10009,
    AmountWordingSuffix = 10010,
    AndStyle = 10011,
    ShiftACPayee = 10012,
    FontName = 10013,
    Capitalized = 10014,
    LongPayeeOption = 10015,
    PrinterWidthExt = 10016,
    DateFormat = 10017,
    NoTrailingZeros = 10018,
    DisableAutoUpdateCheck = 10019,
    PayeeRTL = 10020,
    LastUpdateCheck = 90001,
    FirstPrintPromptShown = 90002,
};

const QString Stars = QStringLiteral("**");
constexpr double DateTimeScale = 1'000'000.0;

int64_t StoredDateTime(TDateTime value) { return int64_t(value * DateTimeScale); }

} // namespace

TdmOptions::TdmOptions(TdmMain &main, TDataMessages &messages, TVTOptions &record)
    : FMain(main), FMessages(messages), FRecord(record)
{
}

void TdmOptions::Open()
{
    if (!FOpen) {
        FMain.EnsureTransaction();
        TFbStatement &query = FMain.ibcqueDB();
        query.SetSQL(QStringLiteral("SELECT CCS_ENUM, CCS_VALUE FROM VT_CW_SYSTEM"));
        query.Open();
        while (query.Next())
            cdsData.insert(int32_t(query.Field(0).toLongLong()), query.Field(1));
        query.Close();
        FMain.CommitTransaction();
        FOpen = true;
    }
    FRecord.SetPortraitFeed(GetChequeLayout() == 0);
    FRecord.SetPrinterOffsetX(GetPrinterOffsetX());
    FRecord.SetPrinterOffsetY(GetPrinterOffsetY());
    FRecord.SetShrinkLongPayee(GetLongPayeeOption() != 0);
    FRecord.SetPayeePrefix(GetPayeePrefix());
    FRecord.SetPayeeSuffix(GetPayeeSuffix());
    FRecord.SetAmountPrefix(GetAmountPrefix());
    FRecord.SetAmountSuffix(GetAmountSuffix());
    FRecord.SetAmountWordingPrefix(GetAmountWordingPrefix());
    FRecord.SetAmountWordingSuffix(GetAmountWordingSuffix());
    FRecord.SetAndStyleUK(GetAndStyle() == 0);
    FRecord.SetShiftACPayee(GetShiftACPayee());
    FRecord.SetFontName(GetFontName());
    FRecord.SetCapitalized(GetCapitalized());
    FRecord.SetPrinterWidthExt(GetPrinterWidthExt());
    FRecord.SetPrintableLocation(0);
    FRecord.SetEdgeGuide(0);
    FRecord.SetDateFormat(GetDateFormat());
    FRecord.SetNoTrailingZeros(GetNoTrailingZeros());
    FRecord.SetDisableAutoUpdateCheck(GetDisableAutoUpdateCheck());
    FRecord.SetPayeeRTL(GetPayeeRTL());
}

QString TdmOptions::Text(int32_t key, const QString &missing) const
{
    const auto found = cdsData.constFind(key);
    return found == cdsData.constEnd() ? missing : found->toString(); // a null value reads as empty
}

int32_t TdmOptions::Integer(int32_t key, int32_t missing) const
{
    const auto found = cdsData.constFind(key);
    if (found == cdsData.constEnd())
        return missing;
    // A value that is not a number (edited by hand, or damaged) reads as if the row were missing,
    // so the program still starts; setting the option again repairs the row.
    bool ok = false;
    const int32_t value = found->toString().trimmed().toInt(&ok);
    return ok ? value : missing;
}

bool TdmOptions::Boolean(int32_t key, bool missing) const { return Integer(key, missing ? 1 : 0) != 0; }

int32_t TdmOptions::GetChequeLayout() const { return Integer(ChequeLayout, 0); }
int32_t TdmOptions::GetPrinterOffsetX() const { return Integer(PrinterOffsetX, 0); }
int32_t TdmOptions::GetPrinterOffsetY() const { return Integer(PrinterOffsetY, 0); }
QString TdmOptions::GetPayeePrefix() const { return Text(PayeePrefix, Stars); }
QString TdmOptions::GetPayeeSuffix() const { return Text(PayeeSuffix, Stars); }
QString TdmOptions::GetAmountPrefix() const { return Text(AmountPrefix, Stars); }
QString TdmOptions::GetAmountSuffix() const { return Text(AmountSuffix, Stars); }
QString TdmOptions::GetAmountWordingPrefix() const { return Text(AmountWordingPrefix, Stars); }
QString TdmOptions::GetAmountWordingSuffix() const { return Text(AmountWordingSuffix, Stars); }
int32_t TdmOptions::GetAndStyle() const { return Integer(AndStyle, 0); }
bool TdmOptions::GetShiftACPayee() const { return Boolean(ShiftACPayee, false); }
QString TdmOptions::GetFontName() const { return Text(FontName, QStringLiteral("Arial")); }
bool TdmOptions::GetCapitalized() const { return Boolean(Capitalized, false); }
int32_t TdmOptions::GetLongPayeeOption() const { return Integer(LongPayeeOption, 0) != 0 ? 1 : 0; }
int32_t TdmOptions::GetPrinterWidthExt() const { return Integer(PrinterWidthExt, 0); }
QString TdmOptions::GetDateFormat() const { return Text(DateFormat, QStringLiteral("dd/mm/yyyy")); }
bool TdmOptions::GetNoTrailingZeros() const { return Boolean(NoTrailingZeros, true); }
bool TdmOptions::GetDisableAutoUpdateCheck() const { return Boolean(DisableAutoUpdateCheck, false); }
bool TdmOptions::GetPayeeRTL() const { return Boolean(PayeeRTL, false); }

TDateTime TdmOptions::GetLastUpdateCheck() const
{
    const auto found = cdsData.constFind(LastUpdateCheck);
    if (found == cdsData.constEnd())
        return DateTimeFromDate(QDate::currentDate()) + QTime(0, 0).msecsTo(QTime::currentTime()) / 86'400'000.0;
    bool ok = false;
    const qlonglong stored = found->toString().trimmed().toLongLong(&ok);
    return ok ? double(stored) / DateTimeScale : DateTimeFromDate(QDate(2000, 1, 1));
}

bool TdmOptions::FirstPrintPromptPending() const
{
    const auto found = cdsData.constFind(FirstPrintPromptShown);
    return found != cdsData.constEnd() && found->toString().isEmpty();
}

void TdmOptions::SetChequeLayout(uint8_t index)
{
    WriteIntValue(ChequeLayout, index);
    FRecord.SetPortraitFeed(index == 0);
}

void TdmOptions::SetPrinterOffsetX(int32_t value)
{
    WriteIntValue(PrinterOffsetX, value);
    FRecord.SetPrinterOffsetX(value);
}

void TdmOptions::SetPrinterOffsetY(int32_t value)
{
    WriteIntValue(PrinterOffsetY, value);
    FRecord.SetPrinterOffsetY(value);
}

void TdmOptions::SetPayeePrefix(const QString &value)
{
    WriteTextValue(PayeePrefix, value);
    FRecord.SetPayeePrefix(value);
}

void TdmOptions::SetPayeeSuffix(const QString &value)
{
    WriteTextValue(PayeeSuffix, value);
    FRecord.SetPayeeSuffix(value);
}

void TdmOptions::SetAmountPrefix(const QString &value)
{
    WriteTextValue(AmountPrefix, value);
    FRecord.SetAmountPrefix(value);
}

void TdmOptions::SetAmountSuffix(const QString &value)
{
    WriteTextValue(AmountSuffix, value);
    FRecord.SetAmountSuffix(value);
}

void TdmOptions::SetAmountWordingPrefix(const QString &value)
{
    WriteTextValue(AmountWordingPrefix, value);
    FRecord.SetAmountWordingPrefix(value);
}

void TdmOptions::SetAmountWordingSuffix(const QString &value)
{
    WriteTextValue(AmountWordingSuffix, value);
    FRecord.SetAmountWordingSuffix(value);
}

void TdmOptions::SetAndStyle(uint8_t index)
{
    WriteIntValue(AndStyle, index);
    FRecord.SetAndStyleUK(index == 0);
}

void TdmOptions::SetShiftACPayee(uint8_t value)
{
    WriteIntValue(ShiftACPayee, value != 0);
    FRecord.SetShiftACPayee(value);
}

void TdmOptions::SetFontName(const QString &value)
{
    WriteTextValue(FontName, value);
    FRecord.SetFontName(value);
}

void TdmOptions::SetCapitalized(uint8_t value)
{
    WriteIntValue(Capitalized, value != 0);
    FRecord.SetCapitalized(value);
}

void TdmOptions::SetLongPayeeOption(uint8_t index)
{
    WriteIntValue(LongPayeeOption, index);
    FRecord.SetShrinkLongPayee(index != 0);
}

void TdmOptions::SetPrinterWidthExt(int32_t value)
{
    WriteIntValue(PrinterWidthExt, value);
    FRecord.SetPrinterWidthExt(value);
}

void TdmOptions::SetNoTrailingZeros(uint8_t value)
{
    WriteIntValue(NoTrailingZeros, value != 0);
    FRecord.SetNoTrailingZeros(value);
}

void TdmOptions::SetDisableAutoUpdateCheck(uint8_t value)
{
    WriteIntValue(DisableAutoUpdateCheck, value != 0);
    FRecord.SetDisableAutoUpdateCheck(value);
}

void TdmOptions::SetPayeeRTL(uint8_t value)
{
    WriteIntValue(PayeeRTL, value != 0);
    FRecord.SetPayeeRTL(value);
}

void TdmOptions::SetPrintableLocation(uint8_t value) { FRecord.SetPrintableLocation(value); }

void TdmOptions::SetEdgeGuide(uint8_t value) { FRecord.SetEdgeGuide(value); }

void TdmOptions::SetLastUpdateCheck(TDateTime value) { WriteIntValue(LastUpdateCheck, StoredDateTime(value)); }

void TdmOptions::SetFirstPrintPromptShown(TDateTime value)
{
    WriteIntValue(FirstPrintPromptShown, StoredDateTime(value));
}

void TdmOptions::WriteIntValue(int32_t key, int64_t value) { WriteTextValue(key, QString::number(value)); }

void TdmOptions::WriteTextValue(int32_t key, const QString &value)
{
    // Two programs may set the same option at the same moment; the later one tries again.
    constexpr int Attempts = 20;
    for (int attempt = 1;; ++attempt) {
        try {
            FMain.EnsureTransaction();
            TFbStatement &query = FMain.ibcqueDB();
            query.SetSQL(QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = :CCS_VALUE WHERE CCS_ENUM = :CCS_ENUM"));
            query.SetParam(QStringLiteral("CCS_VALUE"), value);
            query.SetParam(QStringLiteral("CCS_ENUM"), key);
            // Every option has its row from the file's set-up on; a write that finds none stored nothing.
            if (query.Execute() != 1)
                throw TFbError(0, QStringLiteral("The option %1 has no row in the data file, so it was not stored.")
                                      .arg(key));
            FMain.CommitTransaction();
            if (cdsData.contains(key))
                cdsData[key] = value;
            return;
        } catch (const TFbError &e) {
            FMain.RollbackTransaction();
            if (e.IsConflict() && attempt < Attempts) {
                QThread::msleep(10 * attempt);
                continue;
            }
            FMessages.ShowMessage(e.Message());
            return;
        }
    }
}
