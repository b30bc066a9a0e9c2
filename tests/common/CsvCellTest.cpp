/*
 * Checks CsvCell against fixed cases and checks CsvLine joining. A cell starting with =, +, -, @
 * or a tab gets a leading apostrophe. A cell holding a comma, quote or line break is quoted, with
 * its inner quotes doubled.
 */
#include "common/CsvCell.h"

#include <gtest/gtest.h>

TEST(CsvCell, QuotesAsRfc4180AndNeverStartsAFormula)
{
    const struct
    {
        const char *text;
        const char *cell;
    } cases[] = {
        {"Anita Rao", "Anita Rao"},
        {"", ""},
        {"Rao, Anita", "\"Rao, Anita\""},
        {"The \"Best\" Traders", "\"The \"\"Best\"\" Traders\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r\nlf", "\"cr\r\nlf\""},
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"+91 98450", "'+91 98450"},
        {"-500.00", "'-500.00"},
        {"@cmd", "'@cmd"},
        {"\tTab", "'\tTab"},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"a=b+c", "a=b+c"},
        {"500.00", "500.00"},
    };
    // Only the first character decides the apostrophe, so a=b+c stays as it is.
    for (const auto &c : cases)
        EXPECT_EQ(CsvCell(QString::fromUtf8(c.text)), QString::fromUtf8(c.cell)) << c.text;
}

TEST(CsvCell, ALineJoinsItsCellsWithCommasAndEndsWithCrLf)
{
    EXPECT_EQ(
        CsvLine({QStringLiteral("Leaf"), QStringLiteral("Payee, Ltd"), QStringLiteral("=1+1"), QString()}),
        QStringLiteral("Leaf,\"Payee, Ltd\",'=1+1,\r\n"));
    // An empty list gives just the CRLF ending.
    EXPECT_EQ(CsvLine({}), QStringLiteral("\r\n"));
}
