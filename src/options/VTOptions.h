#pragma once

#include <QString>
#include <cstdint>

// The process-wide, in-memory copy of the user's options. The options store fills it when the
// database opens and writes every change through to it; printing and wording read it afresh on
// every cheque. Booleans are kept as the byte they were set with, as the store hands them over.
class TVTOptions
{
public:
    // Reference height of the text "Wq" that FontHeightExcess is measured against.
    static constexpr int ReferenceTextHeight = 14;
    // Face size used to measure FontTextHeight: 9 pt, that is 12 pixels at 96 dpi.
    static constexpr int MeasurePixelSize = 12;

    bool PortraitFeed() const { return FPortraitFeed != 0; }
    int32_t PrinterOffsetX() const { return FPrinterOffsetX; }
    int32_t PrinterOffsetY() const { return FPrinterOffsetY; }
    int32_t PrinterWidthExt() const { return FPrinterWidthExt; }
    int32_t AccountOffsetX() const { return FAccountOffsetX; }
    int32_t AccountOffsetY() const { return FAccountOffsetY; }
    int32_t AccountWidthExt() const { return FAccountWidthExt; }
    uint8_t PrintableLocation() const { return FPrintableLocation; }
    const QString &PayeeSuffix() const { return FPayeeSuffix; }
    const QString &AmountWordingPrefix() const { return FAmountWordingPrefix; }
    const QString &AmountWordingSuffix() const { return FAmountWordingSuffix; }
    const QString &AmountPrefix() const { return FAmountPrefix; }
    const QString &AmountSuffix() const { return FAmountSuffix; }
    const QString &PayeePrefix() const { return FPayeePrefix; }
    bool AndStyleUK() const { return FAndStyleUK != 0; }
    bool ShiftACPayee() const { return FShiftACPayee != 0; }
    const QString &FontName() const { return FFontName; }
    bool Capitalized() const { return FCapitalized != 0; }
    bool ShrinkLongPayee() const { return FShrinkLongPayee != 0; }
    const QString &DateFormat() const { return FDateFormat; }
    bool NoTrailingZeros() const { return FNoTrailingZeros != 0; }
    int32_t FontTextHeight() const { return FFontTextHeight; }
    int32_t FontHeightExcess() const { return FFontHeightExcess; }
    bool DisableAutoUpdateCheck() const { return FDisableAutoUpdateCheck != 0; }
    bool PayeeRTL() const { return FPayeeRTL != 0; }
    uint8_t EdgeGuide() const { return FEdgeGuide; }

    void SetPortraitFeed(uint8_t value) { FPortraitFeed = value; }
    void SetPrinterOffsetX(int32_t value) { FPrinterOffsetX = value; }
    void SetPrinterOffsetY(int32_t value) { FPrinterOffsetY = value; }
    void SetPrinterWidthExt(int32_t value) { FPrinterWidthExt = value; }
    void SetAccountOffsetX(int32_t value) { FAccountOffsetX = value; }
    void SetAccountOffsetY(int32_t value) { FAccountOffsetY = value; }
    void SetAccountWidthExt(int32_t value) { FAccountWidthExt = value; }
    void SetPrintableLocation(uint8_t value) { FPrintableLocation = value; }
    void SetPayeeSuffix(const QString &value) { FPayeeSuffix = value; }
    void SetAmountWordingPrefix(const QString &value) { FAmountWordingPrefix = value; }
    void SetAmountWordingSuffix(const QString &value) { FAmountWordingSuffix = value; }
    void SetAmountPrefix(const QString &value) { FAmountPrefix = value; }
    void SetAmountSuffix(const QString &value) { FAmountSuffix = value; }
    void SetPayeePrefix(const QString &value) { FPayeePrefix = value; }
    void SetAndStyleUK(uint8_t value) { FAndStyleUK = value; }
    void SetShiftACPayee(uint8_t value) { FShiftACPayee = value; }
    void SetCapitalized(uint8_t value) { FCapitalized = value; }
    void SetShrinkLongPayee(uint8_t value) { FShrinkLongPayee = value; }
    void SetDateFormat(const QString &value) { FDateFormat = value; }
    void SetNoTrailingZeros(uint8_t value) { FNoTrailingZeros = value; }
    void SetDisableAutoUpdateCheck(uint8_t value) { FDisableAutoUpdateCheck = value; }
    void SetPayeeRTL(uint8_t value) { FPayeeRTL = value; }
    void SetEdgeGuide(uint8_t value) { FEdgeGuide = value; }

    // Changes the print face and measures it; see MeasureTextHeight for the rule.
    // Needs a QGuiApplication, as any font measurement does.
    void SetFontName(const QString &value);

    // The account offsets act as a pair: either one set replaces both printer offsets.
    int32_t EffectiveOffsetX() const;
    int32_t EffectiveOffsetY() const;
    int32_t EffectiveWidthExt() const;

    // Height in pixels of "Wq" in the face at MeasurePixelSize on a 96-dpi off-screen image:
    // ascent plus descent from the face's design metrics, rounded up.
    static int32_t MeasureTextHeight(const QString &fontName);

private:
    uint8_t FPortraitFeed = 0;
    int32_t FPrinterOffsetX = 0;
    int32_t FPrinterOffsetY = 0;
    int32_t FPrinterWidthExt = 0;
    int32_t FAccountOffsetX = 0;
    int32_t FAccountOffsetY = 0;
    int32_t FAccountWidthExt = 0;
    uint8_t FPrintableLocation = 0;
    QString FPayeeSuffix;
    QString FAmountWordingPrefix;
    QString FAmountWordingSuffix;
    QString FAmountPrefix;
    QString FAmountSuffix;
    QString FPayeePrefix;
    uint8_t FAndStyleUK = 0;
    uint8_t FShiftACPayee = 0;
    QString FFontName;
    uint8_t FCapitalized = 0;
    uint8_t FShrinkLongPayee = 0;
    QString FDateFormat;
    uint8_t FNoTrailingZeros = 0;
    int32_t FFontTextHeight = 0;
    int32_t FFontHeightExcess = 0;
    uint8_t FDisableAutoUpdateCheck = 0;
    uint8_t FPayeeRTL = 0;
    uint8_t FEdgeGuide = 0;
};

// The one options record of the process. Created with every field zero, false or empty.
extern TVTOptions Options;
