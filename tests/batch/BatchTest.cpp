// Batch files read into cheques, and batch runs: progress, cancelling, and the output left as it was.
#include "PdfReadBack.h"
#include "batch/BatchFile.h"
#include "batch/BatchRun.h"
#include "cheque/VTDataReportIN.h"
#include "cheque/report/ReportOutputTarget.h"
#include "options/NewDatabaseOptions.h"
#include "options/VTOptions.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets an empty temporary folder, options set as for a new database, and a report built
// from those options; report is declared after options because members are initialised in
// declaration order.
class Batch : public ::testing::Test
{
protected:
    void SetUp() override { ApplyNewDatabaseOptions(options); }

    // Creates or overwrites the named file in the temporary folder and returns its full path; the
    // QFile closes on return, so the bytes are on disk before anyone reads the path.
    QString Write(const QString &name, const QByteArray &content)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QTemporaryDir dir;
    TVTOptions options;
    TdmReportIN report{options};
};

} // namespace

// Header names are matched whatever their case, the payee is trimmed, the amount may use lakh
// commas, and dates may be written year-first or as day/month/year.
TEST_F(Batch, RowsBecomeChequesWithEveryColumnRead)
{
    // UTF-16 big-endian with its mark; a quoted wording over two lines; a blank line between rows.
    const QString text =
        QStringLiteral("bank\tPAYEE\tAmount\tDate\tCrossing\tWording\tRightToLeft\r\n"
                       "Axis Bank\t  Ramesh Kumar  \t1,20,500.50\t2024-03-05\t\t\t\r\n"
                       "\r\n"
                       "State Bank of India\t\u0930\u092e\u0947\u0936\t75\t29/02/2024\tcross a/c payee\t"
                       "\"Seventy\r\nFive\"\t1\r\n");
    // WriteBom puts the byte-order mark first, so the reader has to detect the encoding from it.
    QStringEncoder utf16(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    const BatchFile batch = ReadBatchFile(Write(QStringLiteral("batch.txt"), utf16(text)), report);

    ASSERT_TRUE(batch.Errors.empty()) << batch.ErrorTexts().join('\n').toStdString();
    ASSERT_EQ(batch.Cheques.size(), 2u);
    const BatchCheque &first = batch.Cheques[0];
    // Row counts records from 1, with the header as row 1 and blank lines not counted.
    EXPECT_EQ(first.Row, 2);
    EXPECT_EQ(first.Bank, QStringLiteral("Axis Bank"));
    EXPECT_EQ(first.BankID, 0);
    EXPECT_EQ(first.Payee, QStringLiteral("Ramesh Kumar"));
    EXPECT_EQ(first.Amount, MoneyFromUnits(120500) + 5000);
    EXPECT_EQ(first.Date, QDate(2024, 3, 5));
    EXPECT_TRUE(first.DateOn);
    // Empty Crossing, Wording and RightToLeft cells give no crossing, English words and
    // left-to-right text.
    EXPECT_EQ(first.Crossing, 0);
    EXPECT_EQ(first.Wording, ChequeRequest::WordingMode::English);
    EXPECT_TRUE(first.TypedWording.isEmpty());
    EXPECT_TRUE(first.LeftToRight);

    const BatchCheque &second = batch.Cheques[1];
    EXPECT_EQ(second.Row, 3); // the blank line is not a row
    EXPECT_EQ(second.BankID, report.FindBankID(QStringLiteral("State Bank of India")));
    EXPECT_EQ(second.Payee, QStringLiteral("\u0930\u092e\u0947\u0936"));
    EXPECT_EQ(second.Amount, MoneyFromUnits(75));
    EXPECT_EQ(second.Date, QDate(2024, 2, 29));
    // A crossing written as text is read into its number, here 2.
    EXPECT_EQ(second.Crossing, 2);
    // A wording cell with text selects UserInput, and its line break becomes one blank.
    EXPECT_EQ(second.Wording, ChequeRequest::WordingMode::UserInput);
    EXPECT_EQ(second.TypedWording, QStringLiteral("Seventy Five")); // one line
    EXPECT_FALSE(second.LeftToRight);
}

// An empty Date cell turns DateOn off; the printed page is then checked for lone digits, which is
// how the date's digit boxes would appear.
TEST_F(Batch, AnEmptyDateIsNoDateOnTheCheque)
{
    const BatchFile batch =
        ReadBatchFile(Write(QStringLiteral("batch.txt"), "Bank\tAmount\tDate\nAxis Bank\t10\t\n"), report);
    ASSERT_EQ(batch.Cheques.size(), 1u);
    EXPECT_FALSE(batch.Cheques[0].DateOn);

    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(PrintBatchToPdf(report, batch.Cheques, pdf).Complete());
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    for (const Word &word : pages[0].words)
        EXPECT_FALSE(word.text.size() == 1 && word.text.at(0).isDigit())
            << "a date digit: " << word.text.toStdString();
}

// Progress is called once per cheque with the count done and the total, and the report's own
// output is restored after the run.
TEST_F(Batch, ARunReportsEachChequeAndGivesTheReportBackItsOutput)
{
    const BatchFile batch =
        ReadBatchFile(Write(QStringLiteral("batch.txt"),
                            "Bank\tAmount\nAxis Bank\t10\nAxis Bank\t20\nState Bank of India\t30\n"),
                      report);
    ASSERT_EQ(batch.Cheques.size(), 3u);
    PdfFileTarget own(dir.filePath(QStringLiteral("own.pdf")));
    report.SetOutput(&own);

    QList<std::pair<int, int>> steps;
    BatchControl control;
    control.Progress = [&](int done, int total) { steps.append({done, total}); };
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const BatchOutcome outcome = PrintBatchToPdf(report, batch.Cheques, pdf, control);
    EXPECT_TRUE(outcome.Complete()) << outcome.Failure.toStdString();
    EXPECT_EQ(outcome.Printed, 3);
    EXPECT_EQ(steps, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(report.Output(), &own);
}

// Progress sets the cancel flag after the second cheque, so the third is never drawn; the earlier
// out.pdf must keep its bytes and the folder must hold no leftover or hidden file.
TEST_F(Batch, ACancelledRunLeavesTheEarlierFileAsItWas)
{
    const BatchFile batch = ReadBatchFile(
        Write(QStringLiteral("batch.txt"), "Bank\tAmount\nAxis Bank\t10\nAxis Bank\t20\nAxis Bank\t30\n"),
        report);
    const QString pdf = Write(QStringLiteral("out.pdf"), "the earlier file");
    std::atomic_bool cancel{false};
    BatchControl control;
    control.Cancel = &cancel;
    control.Progress = [&](int done, int) { cancel.store(done == 2); };

    const BatchOutcome outcome = PrintBatchToPdf(report, batch.Cheques, pdf, control);
    EXPECT_TRUE(outcome.Cancelled);
    EXPECT_FALSE(outcome.Complete());
    EXPECT_EQ(outcome.Printed, 2);
    EXPECT_EQ(BatchSummary(outcome, QStringLiteral("out.pdf"), true),
              QStringLiteral("Cancelled. 2 of 3 cheques were drawn; out.pdf was not written."));
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("the earlier file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"batch.txt", "out.pdf"}));
}
