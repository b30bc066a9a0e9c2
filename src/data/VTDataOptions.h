#pragma once

#include "options/VTDateTime.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <cstdint>

class TdmMain;
class TDataMessages;
class TVTOptions;

// The options, stored as rows of VT_CW_SYSTEM: read once into memory and into the options
// record, and every change written through to the database, the memory and the record.
class TdmOptions
{
public:
    TdmOptions(TdmMain &main, TDataMessages &messages, TVTOptions &record);

    // Reads every row once and fills the options record.
    void Open();

    int32_t GetChequeLayout() const;
    int32_t GetPrinterOffsetX() const;
    int32_t GetPrinterOffsetY() const;
    QString GetPayeePrefix() const;
    QString GetPayeeSuffix() const;
    QString GetAmountPrefix() const;
    QString GetAmountSuffix() const;
    QString GetAmountWordingPrefix() const;
    QString GetAmountWordingSuffix() const;
    int32_t GetAndStyle() const;
    bool GetShiftACPayee() const;
    QString GetFontName() const;
    bool GetCapitalized() const;
    int32_t GetLongPayeeOption() const;
    int32_t GetPrinterWidthExt() const;
    QString GetDateFormat() const;
    bool GetNoTrailingZeros() const;
    bool GetDisableAutoUpdateCheck() const;
    bool GetPayeeRTL() const;
    int32_t GetPrintableLocation() const { return 0; }
    int32_t GetEdgeGuide() const { return 0; }
    TDateTime GetLastUpdateCheck() const;
    // True while the first-print question has never been asked in this file.
    bool FirstPrintPromptPending() const;

    void SetChequeLayout(uint8_t index);
    void SetPrinterOffsetX(int32_t value);
    void SetPrinterOffsetY(int32_t value);
    void SetPayeePrefix(const QString &value);
    void SetPayeeSuffix(const QString &value);
    void SetAmountPrefix(const QString &value);
    void SetAmountSuffix(const QString &value);
    void SetAmountWordingPrefix(const QString &value);
    void SetAmountWordingSuffix(const QString &value);
    void SetAndStyle(uint8_t index);
    void SetShiftACPayee(uint8_t value);
    void SetFontName(const QString &value);
    void SetCapitalized(uint8_t value);
    void SetLongPayeeOption(uint8_t index);
    void SetPrinterWidthExt(int32_t value);
    void SetNoTrailingZeros(uint8_t value);
    void SetDisableAutoUpdateCheck(uint8_t value);
    void SetPayeeRTL(uint8_t value);
    void SetPrintableLocation(uint8_t value);
    void SetEdgeGuide(uint8_t value);
    void SetLastUpdateCheck(TDateTime value);
    void SetFirstPrintPromptShown(TDateTime value);

    // The two writers behind every setter: database, then memory. A failure is shown and ends here.
    void WriteIntValue(int32_t key, int64_t value);
    void WriteTextValue(int32_t key, const QString &value);

private:
    QString Text(int32_t key, const QString &missing) const;
    int32_t Integer(int32_t key, int32_t missing) const;
    bool Boolean(int32_t key, bool missing) const;

    TdmMain &FMain;
    TDataMessages &FMessages;
    TVTOptions &FRecord;
    QMap<int32_t, QVariant> cdsData; // CCS_ENUM -> CCS_VALUE (null stays null)
    bool FOpen = false;
};
