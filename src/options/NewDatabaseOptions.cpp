#include "options/NewDatabaseOptions.h"

#include "options/VTOptions.h"

void ApplyNewDatabaseOptions(TVTOptions &options)
{
    const QString stars = QStringLiteral("**");
    options.SetPortraitFeed(1);
    options.SetPrinterOffsetX(0);
    options.SetPrinterOffsetY(0);
    options.SetPrinterWidthExt(0);
    options.SetPayeePrefix(stars);
    options.SetPayeeSuffix(stars);
    options.SetAmountPrefix(stars);
    options.SetAmountSuffix(stars);
    options.SetAmountWordingPrefix(stars);
    options.SetAmountWordingSuffix(stars);
    options.SetAndStyleUK(1);
    options.SetShiftACPayee(0);
    options.SetFontName(QStringLiteral("Arial"));
    options.SetCapitalized(0);
    options.SetShrinkLongPayee(0);
    options.SetDateFormat(QStringLiteral("dd/mm/yyyy"));
    options.SetNoTrailingZeros(0);
    options.SetDisableAutoUpdateCheck(0);
    options.SetPayeeRTL(0);
}
