/*
 * Writes one sample sheet as CSV and as XLSX and reads both back. CSV output is checked field by
 * field, record by record and byte for byte. XLSX output is checked cell by cell through XlsxCells
 * from ReadBack.h. The cases cover quoting, formula guarding, leading zeros, number kinds and
 * formats, and errors for paths that cannot be written.
 */
#include "ReadBack.h"

#include "common/Error.h"
#include "export/CsvFile.h"
#include "export/XlsxFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A sheet with what a file must keep: leading zeros, a would-be formula, quotes, commas, line
// breaks, letters of another script, an amount and a count.
Sheet Sample()
{
    Sheet sheet;
    sheet.Name = QStringLiteral("Sample");
    sheet.Headings = QStringList{QStringLiteral("No"), QStringLiteral("Leaf"), QStringLiteral("Amount"),
                                 QStringLiteral("Name, in full")};
    // Count and Amount cells are expected to become numbers in a workbook, and Text cells to stay
    // text, including the leading-zero leaves.
    sheet.Rows = {
        {{QStringLiteral("1"), SheetCell::Count},
         {QStringLiteral("000123"), SheetCell::Text},
         {QStringLiteral("50000.00"), SheetCell::Amount},
         {QStringLiteral("=HYPERLINK(\"http://x\")"), SheetCell::Text}},
        {{QStringLiteral("2"), SheetCell::Count},
         {QStringLiteral("001000"), SheetCell::Text},
         {QStringLiteral("1234567.05"), SheetCell::Amount},
         {QStringLiteral("Ravi \"Kumar\", Sons\r\nराम"), SheetCell::Text}},
    };
    return sheet;
}

} // namespace

TEST(CsvFile, FieldsAreQuotedAsNeededAndNeverAFormula)
{
    const struct
    {
        const char *text;
        const char *field;
    } cases[] = {
        {"", ""},
        {"Ravi Kumar", "Ravi Kumar"},
        {"000123", "000123"},
        {"Kumar, Ravi", "\"Kumar, Ravi\""},
        {"The \"best\" shop", "\"The \"\"best\"\" shop\""},
        {"two\nlines", "\"two\nlines\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"=1+2", "'=1+2"},
        {"+91 98", "'+91 98"},
        {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcmd", "'\tcmd"},
        {"\rcmd", "\"'\rcmd\""},
        {"=A1,B1", "\"'=A1,B1\""},
        {"=\"x\"", "\"'=\"\"x\"\"\""},
        {"a=b-c", "a=b-c"},
        {" =1", " =1"},
        {"'quoted'", "'quoted'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(c.text)), QString::fromUtf8(c.field)) << c.text;
}

TEST(CsvFile, ARecordJoinsItsFieldsWithCommasAndEndsWithCrLf)
{
    EXPECT_EQ(
        CsvRecord({QStringLiteral("Leaf"), QStringLiteral("Payee, Ltd"), QStringLiteral("=1+1"), QString()}),
        QStringLiteral("Leaf,\"Payee, Ltd\",'=1+1,\r\n"));
    // An empty list still gives a record, made of just CRLF.
    EXPECT_EQ(CsvRecord({}), QStringLiteral("\r\n"));
}

TEST(CsvFile, TheFileHoldsTheSheetByteForByte)
{
    const QByteArray expected = "No,Leaf,Amount,\"Name, in full\"\r\n"
                                "1,000123,50000.00,\"'=HYPERLINK(\"\"http://x\"\")\"\r\n"
                                "2,001000,1234567.05,\"Ravi \"\"Kumar\"\", Sons\r\n"
                                "\xe0\xa4\xb0\xe0\xa4\xbe\xe0\xa4\xae\"\r\n";
    EXPECT_EQ(CsvText(Sample()), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.csv"));
    // Opening for writing creates an empty file first, so the check is that WriteCsv replaces an
    // existing file rather than refusing it.
    QFile(path).open(QIODevice::WriteOnly); // an older content is replaced
    WriteCsv(Sample(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_THROW(WriteCsv(Sample(), dir.filePath(QStringLiteral("missing/sample.csv"))), Error);
}

TEST(XlsxFile, CellsReadBackWithTheirKinds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.xlsx"));
    WriteXlsx(Sample(), path);
    const QMap<QString, XlsxCell> cells = XlsxCells(path);
    const QMap<QString, XlsxCell> expected = {
        {"A1", {"text", "No", ""}},
        {"B1", {"text", "Leaf", ""}},
        {"C1", {"text", "Amount", ""}},
        {"D1", {"text", "Name, in full", ""}},
        {"A2", {"number", "1", ""}},
        {"B2", {"text", "000123", ""}},
        {"C2", {"number", "50000", "0.00"}},
        // Text in a workbook is never read as a formula, so it needs no apostrophe.
        {"D2", {"text", "=HYPERLINK(\"http://x\")", ""}},
        {"A3", {"number", "2", ""}},
        {"B3", {"text", "001000", ""}},
        {"C3", {"number", "1234567.05", "0.00"}},
        {"D3", {"text", QStringLiteral("Ravi \"Kumar\", Sons\r\nराम"), ""}},
    };
    EXPECT_EQ(cells.keys(), expected.keys());
    for (const QString &ref : expected.keys()) {
        const XlsxCell cell = cells.value(ref);
        EXPECT_EQ(cell, expected.value(ref)) << ref.toStdString() << ": " << cell.Kind.toStdString() << " "
                                             << cell.Value.toStdString() << " " << cell.Format.toStdString();
    }
    // The sheet's Name becomes the worksheet name in the workbook.
    EXPECT_TRUE(ZipMember(path, QStringLiteral("xl/workbook.xml")).contains("name=\"Sample\""));
}

TEST(XlsxFile, AnUnwritablePathIsAnError)
{
    QTemporaryDir dir;
    try {
        WriteXlsx(Sample(), dir.filePath(QStringLiteral("missing/sample.xlsx")));
        ADD_FAILURE() << "written";
    } catch (const Error &e) {
        // The message starts with the path as given, followed by " cannot be written: " and the
        // reason.
        EXPECT_TRUE(e.Message().startsWith(dir.filePath(QStringLiteral("missing/sample.xlsx")) +
                                           QStringLiteral(" cannot be written: ")))
            << e.Message().toStdString();
    }
}
