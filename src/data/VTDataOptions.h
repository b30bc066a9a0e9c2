#pragma once

#include "options/OptionTable.h"
#include "options/SerialDateTime.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <utility>

class TdmMain;
class TVTOptions;
struct SystemRow;

// The options, stored as rows of VT_CW_SYSTEM: read once into memory and into the options
// record, and every change written through to the database, the memory and the record. A write
// that fails throws an Error and changes none of the three.
class TdmOptions
{
public:
    TdmOptions(TdmMain &main, TVTOptions &record);

    // Reads every row once and fills the options record.
    void Open();

    // An option as read into memory: the stored value, or the option's missing value when the
    // file has no row for it or no number where a number belongs.
    OptionValue Value(OptionKey key) const;
    // Stores the options in one transaction, then takes them into memory and the record; when
    // one cannot be stored, none is.
    void SetValues(const QList<std::pair<OptionKey, OptionValue>> &values);
    void SetValue(OptionKey key, const OptionValue &value) { SetValues({{key, value}}); }

    int32_t GetChequeLayout() const { return Number(OptionKey::ChequeLayout); }
    int32_t GetPrinterOffsetX() const { return Number(OptionKey::PrinterOffsetX); }
    int32_t GetPrinterOffsetY() const { return Number(OptionKey::PrinterOffsetY); }
    QString GetPayeePrefix() const { return Text(OptionKey::PayeePrefix); }
    QString GetPayeeSuffix() const { return Text(OptionKey::PayeeSuffix); }
    QString GetAmountPrefix() const { return Text(OptionKey::AmountPrefix); }
    QString GetAmountSuffix() const { return Text(OptionKey::AmountSuffix); }
    QString GetAmountWordingPrefix() const { return Text(OptionKey::AmountWordingPrefix); }
    QString GetAmountWordingSuffix() const { return Text(OptionKey::AmountWordingSuffix); }
    int32_t GetAndStyle() const { return Number(OptionKey::AndStyle); }
    bool GetShiftACPayee() const { return Number(OptionKey::ShiftACPayee) != 0; }
    QString GetFontName() const { return Text(OptionKey::FontName); }
    bool GetCapitalized() const { return Number(OptionKey::Capitalized) != 0; }
    int32_t GetLongPayeeOption() const { return Number(OptionKey::LongPayeeOption); }
    int32_t GetPrinterWidthExt() const { return Number(OptionKey::PrinterWidthExt); }
    QString GetDateFormat() const { return Text(OptionKey::DateFormat); }
    bool GetNoTrailingZeros() const { return Number(OptionKey::NoTrailingZeros) != 0; }
    bool GetDisableAutoUpdateCheck() const { return Number(OptionKey::DisableAutoUpdateCheck) != 0; }
    bool GetPayeeRTL() const { return Number(OptionKey::PayeeRTL) != 0; }
    int32_t GetPrintableLocation() const { return 0; }
    int32_t GetEdgeGuide() const { return 0; }
    SerialDateTime GetLastUpdateCheck() const;
    // True while the first-print question has never been asked in this file.
    bool FirstPrintPromptPending() const;

    void SetChequeLayout(uint8_t index) { SetValue(OptionKey::ChequeLayout, index); }
    void SetPrinterOffsetX(int32_t value) { SetValue(OptionKey::PrinterOffsetX, value); }
    void SetPrinterOffsetY(int32_t value) { SetValue(OptionKey::PrinterOffsetY, value); }
    void SetPayeePrefix(const QString &value) { SetValue(OptionKey::PayeePrefix, value); }
    void SetPayeeSuffix(const QString &value) { SetValue(OptionKey::PayeeSuffix, value); }
    void SetAmountPrefix(const QString &value) { SetValue(OptionKey::AmountPrefix, value); }
    void SetAmountSuffix(const QString &value) { SetValue(OptionKey::AmountSuffix, value); }
    void SetAmountWordingPrefix(const QString &value) { SetValue(OptionKey::AmountWordingPrefix, value); }
    void SetAmountWordingSuffix(const QString &value) { SetValue(OptionKey::AmountWordingSuffix, value); }
    void SetAndStyle(uint8_t index) { SetValue(OptionKey::AndStyle, index); }
    void SetShiftACPayee(uint8_t value) { SetValue(OptionKey::ShiftACPayee, value); }
    void SetFontName(const QString &value) { SetValue(OptionKey::FontName, value); }
    void SetCapitalized(uint8_t value) { SetValue(OptionKey::Capitalized, value); }
    void SetLongPayeeOption(uint8_t index) { SetValue(OptionKey::LongPayeeOption, index); }
    void SetPrinterWidthExt(int32_t value) { SetValue(OptionKey::PrinterWidthExt, value); }
    void SetNoTrailingZeros(uint8_t value) { SetValue(OptionKey::NoTrailingZeros, value); }
    void SetDisableAutoUpdateCheck(uint8_t value) { SetValue(OptionKey::DisableAutoUpdateCheck, value); }
    void SetPayeeRTL(uint8_t value) { SetValue(OptionKey::PayeeRTL, value); }
    // The placement on an A4 sheet is never stored: these change the record only.
    void SetPrintableLocation(uint8_t value);
    void SetEdgeGuide(uint8_t value);
    void SetLastUpdateCheck(SerialDateTime value);
    void SetFirstPrintPromptShown(SerialDateTime value);

    // The record the options are read into, which the cheque module prints with.
    TVTOptions &Record() const { return FRecord; }

private:
    int32_t Number(OptionKey key) const { return NumberOf(Value(key)); }
    QString Text(OptionKey key) const { return TextOf(Value(key)); }
    // Writes the rows, then takes the new texts into memory.
    void WriteRows(const QList<SystemRow> &rows);

    TdmMain &FMain;
    TVTOptions &FRecord;
    QMap<int32_t, QVariant> cdsData; // CCS_ENUM -> CCS_VALUE (null stays null)
    bool FOpen = false;
};
