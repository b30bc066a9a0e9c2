/*
 * Checks TVTOptions, the record of print options. A fresh record and the process-wide Options
 * start zeroed, false and empty. Setting a font name measures its text height and its excess over
 * 14. Account offsets and width extension override the printer ones. Each test builds its own
 * record except for the global Options read in the first.
 */
#include "options/VTOptions.h"

#include <gtest/gtest.h>

TEST(Options, FreshRecordIsAllZeroFalseAndEmpty)
{
    const TVTOptions o;
    EXPECT_FALSE(o.PortraitFeed());
    EXPECT_EQ(o.PrinterOffsetX(), 0);
    EXPECT_EQ(o.PrinterOffsetY(), 0);
    EXPECT_EQ(o.PrinterWidthExt(), 0);
    EXPECT_EQ(o.PrintableLocation(), 0);
    EXPECT_EQ(o.EdgeGuide(), 0);
    EXPECT_TRUE(o.FontName().isEmpty());
    EXPECT_EQ(o.FontTextHeight(), 0);
    EXPECT_EQ(o.FontHeightExcess(), 0);
    EXPECT_FALSE(o.AndStyleUK());
    EXPECT_FALSE(o.Capitalized());
    EXPECT_TRUE(o.AmountWordingPrefix().isEmpty());
    EXPECT_TRUE(o.AmountWordingSuffix().isEmpty());
    // The process-wide record starts out the same way.
    EXPECT_TRUE(Options.FontName().isEmpty());
    EXPECT_EQ(Options.EffectiveOffsetX(), 0);
}

TEST(Options, ArialMeasuresFourteenPixels)
{
    TVTOptions o;
    o.SetFontName(QStringLiteral("Arial"));
    EXPECT_EQ(o.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(o.FontTextHeight(), 14);
    // The excess is the height minus 14, so a face measuring 14 gives 0.
    EXPECT_EQ(o.FontHeightExcess(), 0);
}

TEST(Options, EveryFaceMeasuresByTheSameRule)
{
    for (const char *face : {"Liberation Serif", "Liberation Mono", "DejaVu Sans"}) {
        TVTOptions o;
        o.SetFontName(QString::fromLatin1(face));
        // MeasureTextHeight is static, so the expected value is measured by the same rule whatever
        // faces are installed.
        EXPECT_EQ(o.FontTextHeight(), TVTOptions::MeasureTextHeight(QString::fromLatin1(face))) << face;
        EXPECT_GT(o.FontTextHeight(), 0) << face;
        // For example, a face measuring 17 gives an excess of 3, and one measuring 12 gives -2.
        EXPECT_EQ(o.FontHeightExcess(), o.FontTextHeight() - 14) << face;
    }
}

TEST(Options, SameFontNameChangesNothing)
{
    TVTOptions fresh;
    // A null name on a fresh record counts as no change, so height and excess stay 0.
    fresh.SetFontName(QString());
    EXPECT_EQ(fresh.FontTextHeight(), 0);
    EXPECT_EQ(fresh.FontHeightExcess(), 0);

    TVTOptions o;
    o.SetFontName(QStringLiteral("Arial"));
    o.SetFontName(QStringLiteral("Arial"));
    EXPECT_EQ(o.FontTextHeight(), 14);
    // A name that differs in case only is a new name and is measured again.
    o.SetFontName(QStringLiteral("arial"));
    EXPECT_EQ(o.FontName(), QStringLiteral("arial"));
    EXPECT_EQ(o.FontTextHeight(), TVTOptions::MeasureTextHeight(QStringLiteral("arial")));
}

struct OffsetCase
{
    // The printer offsets, the account overrides, and the effective offsets expected on each axis.
    int printerX, printerY, accountX, accountY;
    int wantX, wantY;
};

TEST(Options, AccountOffsetsReplaceBothPrinterOffsetsAsAPair)
{
    // Both account offsets at zero means no override; any non-zero one replaces the pair, so
    // account 0,5 makes the effective X 0, not the printer's 7.
    const OffsetCase cases[] = {
        {7, -3, 0, 0, 7, -3}, // no override: the printer offsets
        {7, -3, 0, 5, 0, 5},  // one axis set: both replaced, the zero one too
        {7, -3, 4, 0, 4, 0},
        {7, -3, -2, 9, -2, 9},
    };
    for (const OffsetCase &c : cases) {
        TVTOptions o;
        o.SetPrinterOffsetX(c.printerX);
        o.SetPrinterOffsetY(c.printerY);
        o.SetAccountOffsetX(c.accountX);
        o.SetAccountOffsetY(c.accountY);
        EXPECT_EQ(o.EffectiveOffsetX(), c.wantX) << c.accountX << "," << c.accountY;
        EXPECT_EQ(o.EffectiveOffsetY(), c.wantY) << c.accountX << "," << c.accountY;
    }
}

TEST(Options, AccountWidthExtensionReplacesPrinterOneWhenNonZero)
{
    // Each row is printer extension, account extension, expected result; an account value of 0
    // falls back to the printer one, so -100 and 0 give -100.
    const int cases[][3] = {{12, 0, 12}, {12, 3, 3}, {12, -4, -4}, {-100, 0, -100}};
    for (const auto &c : cases) {
        TVTOptions o;
        o.SetPrinterWidthExt(c[0]);
        o.SetAccountWidthExt(c[1]);
        EXPECT_EQ(o.EffectiveWidthExt(), c[2]) << c[0] << "," << c[1];
    }
}

TEST(Options, BooleanSettersTakeAnyNonZeroByteAsTrue)
{
    TVTOptions o;
    // The setters take a byte; 2 and 255 both read as true, and only 0 reads as false.
    o.SetAndStyleUK(2);
    o.SetNoTrailingZeros(255);
    o.SetShrinkLongPayee(1);
    EXPECT_TRUE(o.AndStyleUK());
    EXPECT_TRUE(o.NoTrailingZeros());
    EXPECT_TRUE(o.ShrinkLongPayee());
    o.SetAndStyleUK(0);
    EXPECT_FALSE(o.AndStyleUK());
}
