// vtcheque batch: files checked before anything prints, one PDF read back page by page, payees
// added, and a run stopped by Ctrl+C or an unwritable output leaving no file behind.
#include "CliRun.h"
#include "PdfReadBack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace {

// 72 points to the inch and 25.4 mm to the inch, about 2.835 points per mm. For example, 204 mm is
// about 578.3 points, which is the form PDF page sizes come in.
constexpr double PointsPerMm = 72.0 / 25.4;

// Only EXPECTs the open, so a failed open records a failure but still returns the path. The QFile
// is closed when it goes out of scope, before the path is used.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
}

QStringList Entries(const QTemporaryDir &dir)
{
    // Hidden files are listed too, so any temporary or partial output left in the folder makes the
    // comparison fail.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(VtchequeBatch, BadFilesListEveryErrorAndPrintNothing)
{
    // One character over the 120-character limit named in the expected message.
    const QByteArray payee121(121, 'P');
    // Row numbers count the heading row as row 1. Headings are matched without regard to letter
    // case, so "bank" and "BANK" are the same column appearing twice.
    const struct
    {
        const char *name;
        QByteArray content;
        // Messages are expected in file order. Some rows are valid on purpose and produce no
        // message: exactly 2000000000, the leap day 29/02/2024, and a payee of 120 characters.
        // Once a row has the wrong number of fields, reading stops, so the later -1 is not
        // reported.
        QStringList errors;
    } cases[] = {
        {"empty file",
         "",
         {"The file is empty: its first row must name the columns, such as Bank and Amount."}},
        {"heading only", "Bank\tAmount\r\n", {"The file has no cheques: it holds only the heading row."}},
        {"unknown column",
         "Bank\tAmount\tMemo\nAxis Bank\t10\tx\n",
         {"Row 1: Memo: unknown column; the columns are Bank, Payee, Amount, Date, Crossing, Wording, "
          "RightToLeft, Account, Leaf"}},
        {"missing and doubled columns",
         "bank\tPayee\tBANK\nAxis Bank\tAnita Rao\tAxis Bank\n",
         {"Row 1: BANK: the column appears twice", "Row 1: Amount: the column is missing"}},
        {"unknown bank",
         "Bank\tAmount\nAxis\t10\n\t10\n",
         {"Row 2: Bank: \"Axis\" is not in the bank list", "Row 3: Bank: the bank is missing"}},
        {"bad amounts",
         "Bank\tAmount\nAxis Bank\t0\nAxis Bank\t-5\nAxis Bank\tabc\nAxis Bank\t2000000000.01\nAxis "
         "Bank\t12.345\n"
         "Axis Bank\t\nAxis Bank\t99999999999999999999\nAxis Bank\t2000000000\n",
         {"Row 2: Amount: the amount must be above 0", "Row 3: Amount: the amount must be above 0",
          "Row 4: Amount: \"abc\" is not an amount: use digits with up to two decimals, such as 120500.50",
          "Row 5: Amount: the amount cannot be above 2,000,000,000",
          "Row 6: Amount: the amount has more than two decimals", "Row 7: Amount: the amount is missing",
          "Row 8: Amount: the amount cannot be above 2,000,000,000"}},
        {"bad dates",
         "Bank\tAmount\tDate\nAxis Bank\t1\t2024-02-30\nAxis Bank\t1\t31/04/2024\nAxis Bank\t1\t5 March "
         "2024\n"
         "Axis Bank\t1\t29/02/2024\n",
         {"Row 2: Date: \"2024-02-30\" is not a date: use YYYY-MM-DD or DD/MM/YYYY",
          "Row 3: Date: \"31/04/2024\" is not a date: use YYYY-MM-DD or DD/MM/YYYY",
          "Row 4: Date: \"5 March 2024\" is not a date: use YYYY-MM-DD or DD/MM/YYYY"}},
        {"bad crossings",
         "Bank\tAmount\tCrossing\nAxis Bank\t1\t5\nAxis Bank\t1\tCross Everything\nAxis Bank\t1\tcross "
         "only\n",
         {"Row 2: Crossing: \"5\" is not a crossing: use 0 to 4 or a crossing's name, such as \"Cross A/C "
          "Payee\"",
          "Row 3: Crossing: \"Cross Everything\" is not a crossing: use 0 to 4 or a crossing's name, such as "
          "\"Cross A/C Payee\""}},
        {"long payee and a payee of two lines",
         "Bank\tAmount\tPayee\nAxis Bank\t1\t" + payee121 + "\nAxis Bank\t1\t\"Anita\nRao\"\n",
         {"Row 2: Payee: the payee has 121 characters; at most 120",
          "Row 3: Payee: the payee cannot hold line breaks or tabs"}},
        {"direction",
         "Bank\tAmount\tWording\tRightToLeft\nAxis Bank\t1\t\t1\nAxis Bank\t1\tTen only\tyes\n",
         {"Row 2: RightToLeft: right to left applies to a Wording only",
          "Row 3: RightToLeft: \"yes\" is not 0 or 1"}},
        {"several errors in one row and in others",
         "Bank\tPayee\tAmount\tDate\nNo Such Bank\tAnita Rao\t0\t2024-13-01\nAxis Bank\tRamesh Kumar\t10\t\n"
         "State Bank of India\t\t1.001\t05/03/2024\n",
         {"Row 2: Bank: \"No Such Bank\" is not in the bank list",
          "Row 2: Amount: the amount must be above 0",
          "Row 2: Date: \"2024-13-01\" is not a date: use YYYY-MM-DD or DD/MM/YYYY",
          "Row 4: Amount: the amount has more than two decimals"}},
        {"a row the reader cannot take",
         "Bank\tAmount\nAxis Bank\t0\nAxis Bank\t10\textra\nAxis Bank\t-1\n",
         {"Row 2: Amount: the amount must be above 0",
          "Row 3: Wrong number of fields. Reading stopped here."}},
    };
    for (const auto &c : cases) {
        // A fresh folder per case, so the entry check below sees only this case's files.
        QTemporaryDir dir;
        const QString input = WriteFile(dir, QStringLiteral("batch.txt"), c.content);
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        const CliRun run = Vtcheque({"batch", input, "--pdf", pdf});
        EXPECT_EQ(run.status, 2) << c.name;
        // "1 error" in the singular, otherwise "N errors", with N the count of expected messages.
        const QString summary = QStringLiteral("vtcheque batch: %1 %2 in %3; nothing was printed\n")
                                    .arg(c.errors.size())
                                    .arg(c.errors.size() == 1 ? "error" : "errors", input);
        // Exact match: one message per line, then the summary, and nothing else on standard error.
        EXPECT_EQ(run.err, c.errors.join(QLatin1Char('\n')) + QLatin1Char('\n') + summary) << c.name;
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
        // Only the input is left: no PDF, not even a partial one.
        EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("batch.txt")}) << c.name;
    }
}

TEST(VtchequeBatch, MixedBanksGoIntoOnePdfOnePagePerChequeInOrder)
{
    QTemporaryDir dir;
    // A byte-order mark, CR LF line ends, headings in any letter case, a quoted payee.
    const QString input =
        WriteFile(dir, QStringLiteral("batch.txt"),
                  "\xEF\xBB\xBF"
                  "BANK\tpayee\tAmount\tDate\tCrossing\tWording\tRightToLeft\r\n"
                  "Axis Bank\tRamesh Kumar\t1,20,500.50\t2024-03-05\t0\t\t\r\n"
                  "State Bank of India\t\"Anita \"\"A.\"\" Rao\"\t2500\t05/03/2024\tcross only\t\t0\r\n"
                  "\r\n"
                  "Abhyudaya Co-operative Bank\tZoya Khan\t75.25\t\t4\tSeventy Five Rupees Only\t1\r\n");
    const QString pdf = dir.filePath(QStringLiteral("cheques.pdf"));
    // Three rows of three different banks go into one PDF. The blank line between rows is skipped.
    const CliRun run = Vtcheque({"batch", input, "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Printed 3 cheques into %1.\n").arg(pdf));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    // The page count and the per-page read are separate readings of the same file, and both must
    // see three pages.
    EXPECT_EQ(PdfPageCount(pdf), 3);
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    // Page sizes in mm differ between the banks. Texts include the amount between asterisks with
    // grouping, and the date as spaced digits; the third row has no date, so its expected texts
    // have none.
    const struct
    {
        double widthMm, heightMm;
        QStringList texts;
    } expected[] = {
        {204, 94, {"**Ramesh Kumar**", "**1,20,500.50**", "One Lakh Twenty Thousand", "0 5 0 3 2 0 2 4"}},
        {207, 94, {"**Anita \"A.\" Rao**", "**2,500.00**", "Two Thousand Five Hundred", "0 5 0 3 2 0 2 4"}},
        {203, 93, {"**Zoya Khan**", "**75.25**", "Seventy Five Rupees Only"}},
    };
    for (size_t i = 0; i < pages.size(); ++i) {
        // A tolerance of half a point, compared after converting millimetres to points.
        EXPECT_NEAR(pages[i].size.width(), expected[i].widthMm * PointsPerMm, 0.5) << "page " << i + 1;
        EXPECT_NEAR(pages[i].size.height(), expected[i].heightMm * PointsPerMm, 0.5) << "page " << i + 1;
        const QString text = pages[i].Text();
        for (const QString &part : expected[i].texts)
            EXPECT_TRUE(text.contains(part))
                << "page " << i + 1 << ": " << part.toStdString() << " in " << text.toStdString();
    }
    // The crossing of each row: 0 prints "A/C PAYEE ONLY" (turned, so read in pieces such as "A/"),
    // "Cross Only" and 4 print no text there.
    const auto hasWord = [](const PdfPage &page, const QString &text) {
        // Matches whole words only, so the piece "A/" must be a word of its own on the page.
        return std::any_of(page.words.begin(), page.words.end(),
                           [&](const Word &word) { return word.text == text; });
    };
    EXPECT_TRUE(hasWord(pages[0], QStringLiteral("A/")));
    EXPECT_FALSE(hasWord(pages[1], QStringLiteral("A/")));
    EXPECT_FALSE(hasWord(pages[2], QStringLiteral("A/")));
    // The row without a date leaves the date boxes empty.
    EXPECT_FALSE(pages[2].Text().contains(QStringLiteral("2 0 2 4"))) << pages[2].Text().toStdString();
}

TEST(VtchequeBatch, AddPayeesAddsTheNewNamesOnceAndOnlyForAGoodFile)
{
    QTemporaryDir data;
    // The payee list in this data folder starts with one name.
    ASSERT_EQ(Vtcheque({"payees", "add", "Ramesh Kumar"}, data.path()).status, 0);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const QString bad =
        WriteFile(dir, QStringLiteral("bad.txt"), "Bank\tPayee\tAmount\nAxis Bank\tNew One\t0\n");
    // The bad file is refused, and --add-payees adds nothing: the list below still holds only the
    // first name.
    EXPECT_EQ(Vtcheque({"batch", bad, "--pdf", pdf, "--add-payees"}, data.path()).status, 2);
    EXPECT_EQ(Vtcheque({"payees", "list"}, data.path()).out, QStringLiteral("Ramesh Kumar\n"));

    // Of the five rows, only two names are new. The upper-case repeat of the stored name, the
    // empty payee and the lower-case repeat of a name earlier in the file add nothing.
    const QString good = WriteFile(dir, QStringLiteral("good.txt"),
                                   "Bank\tPayee\tAmount\n"
                                   "Axis Bank\tAnita Rao\t10\n"
                                   "Axis Bank\tRAMESH KUMAR\t20\n"
                                   "Axis Bank\t\t30\n"
                                   "Axis Bank\tanita rao\t40\n"
                                   "Axis Bank\tZoya Khan\t50\n");
    const CliRun run = Vtcheque({"batch", good, "--pdf", pdf, "--add-payees"}, data.path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              QStringLiteral("Added 2 payees to the payee list.\nPrinted 5 cheques into %1.\n").arg(pdf));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    // The first spelling met is the one stored; the lower-case repeat does not replace it.
    EXPECT_EQ(Vtcheque({"payees", "list"}, data.path()).out,
              QStringLiteral("Anita Rao\nRamesh Kumar\nZoya Khan\n"));
    EXPECT_EQ(PdfPageCount(pdf), 5);
}

TEST(VtchequeBatch, AFailedRunLeavesNoFileUnderTheRequestedName)
{
    QTemporaryDir dir;
    const QString input = WriteFile(dir, QStringLiteral("batch.txt"), "Bank\tAmount\nAxis Bank\t10\n");
    // The output's folder is a file: nothing can be written there.
    const QString blocker = WriteFile(dir, QStringLiteral("not-a-folder"), "x");
    // The output's parent path is a regular file, so creating the PDF fails.
    const QString pdf = blocker + QStringLiteral("/out.pdf");
    CliRun run = Vtcheque({"batch", input, "--pdf", pdf});
    EXPECT_EQ(run.status, 1);
    // Only the start and end of the message are checked; the reason in between comes from the
    // system.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Failed: %1 cannot be written: ").arg(pdf)))
        << run.err.toStdString();
    EXPECT_TRUE(
        run.err.endsWith(QStringLiteral(". 0 of 1 cheques were drawn; %1 was not written.\n").arg(pdf)))
        << run.err.toStdString();
    // Nothing new in the folder: no PDF and no temporary file.
    EXPECT_EQ(Entries(dir), (QStringList{QStringLiteral("batch.txt"), QStringLiteral("not-a-folder")}));

    // A queue that is not there: the summary counts what reached the printer before the failure.
    run = Vtcheque({"batch", input, "--printer", "no-such-queue"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              QStringLiteral("Failed: Row 2: There is no printer named no-such-queue. 0 of 1 cheques were "
                             "sent to printer no-such-queue before it stopped.\n"));

    // Usage errors: no output given, both --pdf and --printer given, and no input file.
    for (const QStringList &args : QList<QStringList>{
             {"batch", input}, {"batch", input, "--pdf", "a", "--printer", "b"}, {"batch", "--pdf", "a"}})
        EXPECT_EQ(Vtcheque(args).status, 2) << args.join(' ').toStdString();
}

#ifdef Q_OS_LINUX
// Ctrl+C while the cheques are drawn: the run stops between two cheques, the summary says how far
// it got, and the file that stood under the name before is still there, unchanged.
TEST(VtchequeBatch, CtrlCStopsTheRunAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    QByteArray rows = "Bank\tPayee\tAmount\n";
    // Three thousand rows make the run long enough for the signal to arrive while cheques are
    // still being drawn.
    for (int i = 1; i <= 3000; ++i)
        rows += "Axis Bank\tPayee " + QByteArray::number(i) + "\t" + QByteArray::number(i) + "\n";
    const QString input = WriteFile(dir, QStringLiteral("batch.txt"), rows);
    // The earlier file under the output name must survive the cancelled run unchanged.
    const QString pdf = WriteFile(dir, QStringLiteral("out.pdf"), "the earlier file");

    // Standard error on a terminal, so that the progress bar shows when the cheques are being drawn.
    int master = -1;
    int slave = -1;
    // openpty gives a terminal pair. The slave end becomes the child's standard error, and the
    // test reads the master end.
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    QTemporaryDir data;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_DATA_DIR"), data.path());
    process.setProcessEnvironment(env);
    // Runs in the child after the fork and before the program starts, so only the child's standard
    // error is redirected.
    process.setChildProcessModifier([slave] { dup2(slave, STDERR_FILENO); });
    process.start(QStringLiteral(VTCHEQUE_PATH), {"batch", input, "--pdf", pdf});
    ASSERT_TRUE(process.waitForStarted());
    // The parent's copy of the slave is closed, so that once the child exits, reading the master
    // fails and draining the output ends.
    close(slave);

    QByteArray terminal;
    // Waits up to timeoutMs for output. Returns false on a timeout, a read error or the end of the
    // terminal, and appends whatever was read.
    const auto readTerminal = [&](int timeoutMs) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) <= 0)
            return false;
        char buffer[4096];
        const ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        terminal.append(buffer, count);
        return true;
    };
    // Up to 600 waits of 100 ms, about a minute, for the progress text that shows drawing has
    // begun.
    for (int i = 0; i < 600 && !terminal.contains("/3000 cheques, about"); ++i)
        readTerminal(100);
    ASSERT_TRUE(terminal.contains("/3000 cheques, about")) << terminal.toStdString();
    // SIGINT sent straight to the process, as Ctrl+C at a terminal would send it.
    ASSERT_EQ(kill(pid_t(process.processId()), SIGINT), 0);
    ASSERT_TRUE(process.waitForFinished(60000));
    // Keeps reading until half a second passes without output or the terminal closes, so the
    // summary is captured.
    while (readTerminal(500)) {
    }
    close(master);

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // 130 is 128 plus the number of SIGINT, the shell's convention for a run ended by that signal.
    EXPECT_EQ(process.exitCode(), 130);
    const QRegularExpressionMatch summary =
        QRegularExpression(
            QStringLiteral("Cancelled\\. (\\d+) of 3000 cheques were drawn; (.*) was not written\\."))
            .match(QString::fromUtf8(terminal));
    ASSERT_TRUE(summary.hasMatch()) << terminal.toStdString();
    // A count strictly between 0 and 3000 shows the run stopped partway, not before the first
    // cheque or after the last.
    EXPECT_GT(summary.captured(1).toInt(), 0);
    EXPECT_LT(summary.captured(1).toInt(), 3000);
    EXPECT_EQ(summary.captured(2), pdf);
    // Hidden files are listed too, so a leftover partial output would show up here.
    EXPECT_EQ(Entries(dir), (QStringList{QStringLiteral("batch.txt"), QStringLiteral("out.pdf")}));
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("the earlier file"));
}
#endif

TEST(VtchequeBatch, ErrorsQuoteAShortPieceOfABadValueAndStopListing)
{
    QTemporaryDir dir;
    // A huge bank name and a file wrong on every row.
    QByteArray content = "Bank\tAmount\n" + QByteArray(1'000'000, 'X') + "\t10\n";
    for (int row = 0; row < 100; ++row)
        content += "Axis Bank\tten\n";
    const QString file = WriteFile(dir, QStringLiteral("bad.tsv"), content);
    const CliRun run =
        Vtcheque({"batch", file, "--pdf", dir.filePath(QStringLiteral("out.pdf"))}, dir.path());
    EXPECT_EQ(run.status, 2);
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // 22 lines: 20 listed errors, the "... and 81 more" line and the summary. 20 plus 81 makes the
    // 101.
    ASSERT_EQ(lines.size(), 22) << run.err.left(3000).toStdString();
    // The bad value is quoted as its first 40 characters, "...", and its full length.
    EXPECT_EQ(lines.first(),
              QStringLiteral("Row 2: Bank: \"%1...\" (1000000 characters) is not in the bank list")
                  .arg(QString(40, QLatin1Char('X'))));
    EXPECT_EQ(lines.at(1),
              QStringLiteral("Row 3: Amount: \"ten\" is not an amount: use digits with up to two "
                             "decimals, such as 120500.50"));
    EXPECT_EQ(lines.at(20), QStringLiteral("... and 81 more"));
    // The summary still counts all 101 errors, not only the 20 listed.
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("101 errors in %1; nothing was printed").arg(file)))
        << lines.last().toStdString();
}
