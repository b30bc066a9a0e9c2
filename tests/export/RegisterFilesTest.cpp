// The register's rows as a sheet for a CSV file, and a table as a paginated PDF report, read back
// with poppler's tools.
#include "PdfReadBack.h"
#include "ReadBack.h"

#include "common/Error.h"
#include "export/CsvFile.h"
#include "export/RegisterSheet.h"
#include "export/TableReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RegisterSheet, EachRowHasItsCellsInTheListColumns)
{
    const QDate today(2025, 6, 30);
    RegisterRow cheque;
    cheque.AccountId = 7;
    cheque.Leaf = QStringLiteral("000123");
    cheque.Payee = QStringLiteral("=Sharma, Sons");
    // MoneyFromUnits(123456) plus 5000 raw shows as 123456.50, so 5000 raw parts make half a unit.
    cheque.Amount = MoneyFromUnits(123456) + 5000;
    cheque.Date = QDate(2025, 6, 1);
    cheque.Crossing = 3;
    cheque.Cleared = QDate(2025, 6, 5);
    cheque.PositivePayExported = QDateTime(QDate(2025, 6, 2), QTime(10, 30));
    RegisterRow deposit;
    deposit.AccountId = 8;
    deposit.Kind = RowKind::Deposit;
    deposit.Amount = MoneyFromUnits(5000);
    deposit.Date = QDate(2025, 6, 3);
    deposit.Crossing = 3; // a deposit has no crossing, whatever the column holds
    deposit.Voided = true;
    deposit.Remark = QStringLiteral("cash");

    // Only account 7 has a name in the map, so the deposit's account 8 gives an empty Account
    // cell.
    const Sheet sheet = RegisterSheet({cheque, deposit}, {{7, QStringLiteral("SB-1")}}, today);
    EXPECT_EQ(sheet.Headings, RegisterColumns);
    ASSERT_EQ(sheet.Rows.size(), 2);
    // Column 4 holds the amount as an Amount cell and column 2 the leaf as Text, so its leading
    // zeros stay.
    EXPECT_EQ(sheet.Rows.at(0).at(4), (SheetCell{QStringLiteral("123456.50"), SheetCell::Amount}));
    EXPECT_EQ(sheet.Rows.at(0).at(2), (SheetCell{QStringLiteral("000123"), SheetCell::Text}));
    // The payee is quoted because it contains a comma, and it is given an apostrophe because it
    // starts with "=". Crossing 3 shows as Cross Only. The deposit's leaf reads DEPOSIT, its
    // crossing is empty and its status is void.
    EXPECT_EQ(
        QString::fromUtf8(CsvText(sheet)),
        QStringLiteral("Account,Date,Leaf,Payee,Amount,Crossing,Status,Cleared,Positive Pay,Remark\r\n"
                       "SB-1,2025-06-01,000123,\"'=Sharma, Sons\",123456.50,Cross Only,cleared,2025-06-05,"
                       "2025-06-02T10:30:00,\r\n"
                       ",2025-06-03,DEPOSIT,,5000.00,,void,,,cash\r\n"));
}

namespace {

// A table of n rows: leaf, payee, amount.
TableReport Rows(int n)
{
    // Leaves are zero-padded to six digits, so row 7 reads 000007 and matches the line check in
    // the paging test.
    TableReport report;
    report.Title = QStringLiteral("Cheque Register: Savings (SB-1)");
    report.Subtitle = QStringLiteral("Cheque dates from the first to the last");
    report.Headings = QStringList{QStringLiteral("Leaf"), QStringLiteral("Payee"), QStringLiteral("Amount")};
    report.RightAligned = {false, false, true};
    for (int i = 1; i <= n; ++i)
        report.Rows.append(QStringList{QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                                       QStringLiteral("Payee%1").arg(i), QStringLiteral("%1.00").arg(i)});
    report.Closing = QStringList{QStringLiteral("Total 12,345.00"), QStringLiteral("Balance 99.00")};
    return report;
}

} // namespace

TEST(TableReport, RowsRunOverPagesUnderTheirHeadingsWithTheTotalsAfterTheLast)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("register.pdf"));
    // 150 rows are more than two pages can hold, so the report runs to at least three pages.
    WriteTableReport(Rows(150), pdf);
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 3u);
    int rows = 0;
    for (size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        const PdfPage &shown = pages.at(page);
        EXPECT_GT(shown.size.width(), shown.size.height()); // landscape
        // An A4 page is about 842 points on its long side, so this width together with the
        // landscape check means A4 landscape.
        EXPECT_NEAR(shown.size.width(), 842, 1);            // A4
        const QStringList lines = PageLines(shown);
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines.mid(0, 3),
                  (QStringList{"Cheque Register: Savings (SB-1)", "Cheque dates from the first to the last",
                               "Leaf Payee Amount"}));
        EXPECT_EQ(lines.last(), QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size()));
        const bool last = page + 1 == pages.size();
        EXPECT_EQ(lines.contains(QStringLiteral("Total 12,345.00")), last);
        EXPECT_EQ(lines.contains(QStringLiteral("Balance 99.00")), last);
        const int before = rows;
        // Row words are counted as every word starting with Payee except the heading word itself,
        // so rows holds a running total across pages.
        for (const Word &word : shown.words)
            rows +=
                word.text.startsWith(QStringLiteral("Payee")) && word.text != QStringLiteral("Payee") ? 1 : 0;
        if (rows == before)
            continue; // the totals alone, on a page of their own
        // Each page's first row must be the one right after the previous page's last, so no row is
        // skipped or repeated at a page break.
        EXPECT_EQ(
            lines.at(3),
            QStringLiteral("%1 Payee%2 %2.00").arg(before + 1, 6, 10, QLatin1Char('0')).arg(before + 1));
        // Each row's words on one line, the amount at the right of its column.
        const Word *payee = FindWord(shown.words, QStringLiteral("Payee%1").arg(rows));
        ASSERT_NE(payee, nullptr);
        const Word *amount = FindWord(shown.words, QStringLiteral("%1.00").arg(rows));
        ASSERT_NE(amount, nullptr);
        EXPECT_NEAR(amount->box.center().y(), payee->box.center().y(), 1);
        EXPECT_GT(amount->box.left(), payee->box.right());
    }
    EXPECT_EQ(rows, 150);
    // Only the PDF remains, so no temporary file is left next to it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"register.pdf"});
}

TEST(TableReport, ATooWideCellIsShortenedAndAnEmptyTableStillHasItsPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
    TableReport report = Rows(2);
    // Forty repeats push the payee far past its column width, so the END at the end is cut off and
    // an ellipsis takes its place.
    report.Rows[0][1] = QStringLiteral("Very long payee ").repeated(40) + QStringLiteral("END");
    WriteTableReport(report, pdf);
    const QString text = PdfText(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("END")));
    EXPECT_TRUE(text.contains(QStringLiteral("…"))) << text.toStdString();
    // The amount column of the same row is still printed after the shortened payee.
    EXPECT_TRUE(text.contains(QStringLiteral("1.00")));

    // A table with no rows still produces one page carrying the closing totals.
    WriteTableReport(Rows(0), pdf);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Total 12,345.00")));

    const QString missing = dir.filePath(QStringLiteral("missing/report.pdf"));
    // A target folder that does not exist throws Error and leaves no partial file behind.
    EXPECT_THROW(WriteTableReport(report, missing), Error);
    EXPECT_FALSE(QFile::exists(missing));
}
