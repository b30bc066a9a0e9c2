/*
 * Runs the built vtcheque program through the CliRun helpers and checks the exit status, standard
 * output and standard error of its subcommands: words, figures, banks, print, envelope, db, payees
 * and options. Each Vtcheque call starts a new process on a temporary data folder of its own,
 * unless the test passes a folder; tests that carry state from one call to the next pass the same
 * folder each time. Printed output is read back from the PDF, either with pdftotext or with the
 * PdfReadBack helpers. The data file is set up or inspected in this process through the
 * DataStoreFixture types. The status codes are 0 for success, 1 for a failure during the work, 2
 * for bad input or usage, and 3 for a data file that is newer than the program.
 */
#include "../data/DataStoreFixture.h"
#include "CliRun.h"
#include "PdfReadBack.h"
#include "data/VTDataAddress.h"
#include "data/VTDataPayee.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each case runs in a fresh process with a fresh data folder, so the cases cannot affect one
// another. The expected text includes the trailing newline, so a change in spacing or letter case
// fails the test. A figure of 2000000000 is accepted here, and the next test refuses
// 2000000000.01.
TEST(Vtcheque, WordsAndFigures)
{
    const struct
    {
        QStringList args;
        // Expected output is converted with fromLatin1, so this text must stay within Latin-1.
        const char *out;
    } cases[] = {
        {{"words", "120500.50"}, "One Lakh Twenty Thousand Five Hundred And Paise Fifty Only\n"},
        {{"words", "1,20,500.50", "--us"}, "One Lakh Twenty Thousand Five Hundred And Paise Fifty Only\n"},
        {{"words", "120", "--us"}, "One Hundred Twenty Only\n"},
        {{"words", "100000", "--caps", "--prefix", "**", "--suffix", "**"}, "**ONE LAKH ONLY**\n"},
        {{"words", "150", "--code", "36"}, "Satu Ratus Dan Lima Puluh Sahaja\n"},
        {{"words", "150000", "--code", "14"}, "One Lakh Fifty Thousand Dollars Only\n"},
        {{"figures", "2000000000"}, "2,00,00,00,000.00\n"},
        {{"figures", "12345678"}, "1,23,45,678.00\n"},
        {{"figures", "1500", "--no-trailing-zeros"}, "1,500\n"},
        {{"figures", "1500.25", "--no-trailing-zeros"}, "1,500.25\n"},
    };
    for (const auto &c : cases) {
        const CliRun run = Vtcheque(c.args);
        // Streaming the joined arguments after the assertion makes a failing case name itself.
        EXPECT_EQ(run.status, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromLatin1(c.out)) << c.args.join(' ').toStdString();
        // A successful run must leave standard error empty. Vtcheque gives each run its own
        // XDG_RUNTIME_DIR so that Qt's warning does not appear there.
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(Vtcheque, BanksListsTheCatalogueInListOrder)
{
    const CliRun run = Vtcheque({"banks"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The count of 114 pins the whole catalogue, so adding or removing a bank changes this number.
    ASSERT_EQ(lines.size(), 114);
    // Each line holds an id, a tab, a name, a tab and a size. The first line has id 31, so the
    // list order is not the id order.
    EXPECT_EQ(lines.first(), QStringLiteral("31\tAbhyudaya Co-operative Bank\t203x93"));
    EXPECT_TRUE(lines.contains(QStringLiteral("0\tAxis Bank\t204x94")));
    EXPECT_TRUE(lines.contains(QStringLiteral("10\tState Bank of India\t207x94")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("More...")));
}

TEST(Vtcheque, BadInputIsOneLineOnStandardErrorAndStatusTwo)
{
    // Refused inputs: a negative amount, one paisa over the ceiling, more than two decimals, a
    // word, exponent notation, an over-long digit string, and an out-of-range --code.
    const QList<QStringList> cases = {
        {"words", "-5"},
        {"words", "2000000000.01"},
        {"words", "12.34567"},
        {"words", "abc"},
        {"figures", "1e5"},
        {"figures", "99999999999999999999"},
        {"words", "5", "--code", "256"},
    };
    for (const QStringList &args : cases) {
        const CliRun run = Vtcheque(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << args.join(' ').toStdString();
        // Exactly one newline means the error is a single line.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("vtcheque "))) << run.err.toStdString();
    }
}

TEST(Vtcheque, UsageErrorsAndHelp)
{
    // A missing or unknown command, a missing or extra operand, an unknown flag, and a flag
    // without its value all give status 2 with some text on standard error. The wording of that
    // text is not checked.
    for (const QStringList &args : QList<QStringList>{{},
                                                      {"nonsense"},
                                                      {"words"},
                                                      {"words", "1", "2"},
                                                      {"words", "1", "--bogus"},
                                                      {"banks", "extra"},
                                                      {"words", "1", "--prefix"}}) {
        const CliRun run = Vtcheque(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << args.join(' ').toStdString();
    }
    // --help, alone or after any subcommand, succeeds and prints the usage text to standard
    // output, not to standard error.
    for (const QStringList &args :
         QList<QStringList>{{"--help"}, {"words", "--help"}, {"figures", "--help"}, {"banks", "--help"}}) {
        const CliRun run = Vtcheque(args);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: vtcheque"))) << run.out.toStdString();
    }
}

TEST(Vtcheque, PrintWritesTheChequeToPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cheque.pdf"));
    // The amount is typed with Indian grouping. It must come back between the default "**" marks,
    // and the amount in words must end with the default suffix.
    const CliRun run = Vtcheque({"print", "--bank", "State Bank of India", "--date", "2024-03-05", "--payee",
                                 "Ramesh Kumar", "--amount", "1,20,500.50", "--crossing", "2", "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QProcess text;
    // The "-" argument sends pdftotext's output to standard output. The result of waitForFinished
    // is not checked, so a missing tool shows up as failures in the text checks below.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("**Ramesh Kumar**"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("**1,20,500.50**"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Paise Fifty Only**"))) << printed.toStdString();
}

TEST(Vtcheque, PrintRefusesWhatItCannotPrintRight)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cheque.pdf"));
    // Each case must be refused before anything is written. The cases are: a bank name in the
    // wrong letter case, a negative amount, no output target, both --pdf and --printer, an
    // impossible date, --date together with --no-date, crossing 5, --rtl, and no --bank.
    const QList<QStringList> cases = {
        {"print", "--bank", "state bank of india", "--amount", "5", "--pdf", pdf},
        {"print", "--bank", "Axis Bank", "--amount", "-5", "--pdf", pdf},
        {"print", "--bank", "Axis Bank", "--amount", "5"},
        {"print", "--bank", "Axis Bank", "--amount", "5", "--pdf", pdf, "--printer", "q"},
        {"print", "--bank", "Axis Bank", "--amount", "5", "--pdf", pdf, "--date", "2024-02-30"},
        {"print", "--bank", "Axis Bank", "--amount", "5", "--pdf", pdf, "--date", "2024-02-03", "--no-date"},
        {"print", "--bank", "Axis Bank", "--amount", "5", "--pdf", pdf, "--crossing", "5"},
        {"print", "--bank", "Axis Bank", "--amount", "5", "--pdf", pdf, "--rtl"},
        {"print", "--amount", "5", "--pdf", pdf},
    };
    for (const QStringList &args : cases) {
        const CliRun run = Vtcheque(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("vtcheque print: "))) << run.err.toStdString();
        // All cases share one PDF path, so this check also proves that no earlier case left a file
        // behind.
        EXPECT_FALSE(QFile::exists(pdf)) << args.join(' ').toStdString();
    }
    const CliRun unknown =
        Vtcheque({"print", "--bank", "state bank of india", "--amount", "5", "--pdf", pdf});
    // The refusal of the lowercase name quotes the catalogue's own spelling.
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("\"State Bank of India\""))) << unknown.err.toStdString();

    // A printer that does not exist: a failure, not a usage error, and nothing printed elsewhere.
    const CliRun noPrinter =
        Vtcheque({"print", "--bank", "Axis Bank", "--amount", "5", "--printer", "no-such-queue"});
    // Status 1 separates a print that failed from a usage error, which gives status 2.
    EXPECT_EQ(noPrinter.status, 1);
    EXPECT_TRUE(noPrinter.err.contains(QStringLiteral("no printer named no-such-queue")))
        << noPrinter.err.toStdString();
}

TEST(Vtcheque, DataCommandsWorkOnTheDataFile)
{
    QTemporaryDir data;
    // The first "db" run creates DB.VTDB in the folder. Its report must show the same schema
    // version as SchemaVersion in the fixture.
    CliRun run = Vtcheque({"db"}, data.path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Schema version\t%1").arg(SchemaVersion)))
        << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("DB.VTDB"))));

    run = Vtcheque({"payees", "add", "Ramesh Kumar"}, data.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Payee \"Ramesh Kumar\" has been added successfully.\n"));
    // The duplicate check ignores letter case. This error has status 1 and no "vtcheque" prefix.
    run = Vtcheque({"payees", "add", "RAMESH KUMAR"}, data.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("Payee \"RAMESH KUMAR\" has already existed.\n"));

    QFile file(data.filePath(QStringLiteral("payees.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // After the header row come three records: one new, one duplicate and one with an empty payee.
    // Records are numbered from 1 after the header, so the duplicate is #2 and the empty one is
    // #3. The totals work out as 3 = 1 imported + 2 skipped.
    file.write("Payee\tCity\nAnita Rao\tPune\nRamesh Kumar\tDelhi\n\tAgra\n");
    file.close();
    run = Vtcheque({"payees", "import", file.fileName()}, data.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              QStringLiteral("Record #2: Payee \"Ramesh Kumar\" has already existed.\n"
                             "Record #3: Payee cannot be empty. \n\nTotal: 3\nImported: 1\nSkipped: 2\n"));
    run = Vtcheque({"payees", "list"}, data.path());
    // Anita Rao was added after Ramesh Kumar but is listed first, so the listing is not in
    // insertion order.
    EXPECT_EQ(run.out, QStringLiteral("Anita Rao\nRamesh Kumar\n"));

    // A broken file stops the import with the reader's error; what came before it stays.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening the file WriteOnly truncates it. Zoya Khan is read before the line with one field
    // fails, and stays stored even though the command ends with status 1.
    file.write("Payee\tCity\nZoya Khan\tPune\nOnly one field\n");
    file.close();
    run = Vtcheque({"payees", "import", file.fileName()}, data.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Wrong number of fields."))) << run.err.toStdString();
    EXPECT_TRUE(Vtcheque({"payees", "list"}, data.path()).out.contains(QStringLiteral("Zoya Khan")));

    run = Vtcheque({"options", "PrinterOffsetX", "-25"}, data.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    run = Vtcheque({"options"}, data.path());
    EXPECT_TRUE(run.out.contains(QStringLiteral("PrinterOffsetX\t-25\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("FontName\tArial\n"))) << run.out.toStdString();
    // Each of these must end with status 2, the status for a usage error.
    for (const QStringList &bad : QList<QStringList>{{"options", "PrinterOffsetX", "abc"},
                                                     {"options", "NoSuchOption", "1"},
                                                     {"options", "Capitalized", "2"},
                                                     {"options", "DateFormat", "yyyy"},
                                                     {"payees", "delete", "x"}})
        EXPECT_EQ(Vtcheque(bad, data.path()).status, 2) << bad.join(' ').toStdString();
    // Only what the Options dialog allows, and the command says what that is.
    const struct
    {
        QStringList args;
        const char *takes; // null: accepted
    } ranges[] = {
        {{"options", "PrinterOffsetY", "-2147483648"},
         "PrinterOffsetY takes a whole number from -1000 to 1000"},
        {{"options", "PrinterOffsetX", "1001"}, "PrinterOffsetX takes a whole number from -1000 to 1000"},
        {{"options", "PrinterOffsetX", "-1000"}, nullptr},
        {{"options", "PrinterWidthExt", "101"}, "PrinterWidthExt takes a whole number from -100 to 100"},
        {{"options", "PayeePrefix", "Pay to"}, "PayeePrefix takes a text of at most 5 characters"},
        {{"options", "AmountWordingSuffix", "Only ***"}, nullptr},
        {{"options", "AmountWordingSuffix", "Only ****"},
         "AmountWordingSuffix takes a text of at most 8 characters"},
        {{"options", "FontName", ""}, "FontName takes a text of 1 to 100 characters"},
    };
    // The cases test the limits. -1000 is accepted and 1001 is refused, and so is the lowest int.
    // "Only ***" has 8 characters and passes, while "Only ****" has 9 and is refused. An empty
    // font name is refused.
    for (const auto &c : ranges) {
        const CliRun ranged = Vtcheque(c.args, data.path());
        // An accepted value gives status 0. A refused one gives status 2 and exactly one line,
        // prefixed with "vtcheque options: ".
        EXPECT_EQ(ranged.status, c.takes ? 2 : 0) << c.args.join(' ').toStdString();
        if (c.takes) {
            EXPECT_EQ(ranged.err, QStringLiteral("vtcheque options: %1\n").arg(QLatin1String(c.takes)));
        }
    }
    // The stored value is -1000, the last one accepted, so the refused cases did not overwrite it.
    EXPECT_TRUE(Vtcheque({"options"}, data.path()).out.contains(QStringLiteral("PrinterOffsetX\t-1000\n")));
    // Sets PrinterOffsetX back to its default of 0 before the print below.
    EXPECT_EQ(Vtcheque({"options", "PrinterOffsetX", "0"}, data.path()).status, 0);

    // Printing takes the stored options: the prefix typed in is on the cheque.
    EXPECT_EQ(Vtcheque({"options", "PayeePrefix", "Pay: "}, data.path()).status, 0);
    // "Pay: " has 5 characters, the most PayeePrefix allows. On the cheque it replaces the default
    // "**" prefix while the default suffix stays.
    const QString pdf = data.filePath(QStringLiteral("cheque.pdf"));
    run = Vtcheque({"print", "--bank", "Axis Bank", "--payee", "Anita Rao", "--amount", "10", "--pdf", pdf},
                   data.path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Pay: Anita Rao**")));
}

TEST(Vtcheque, OptionsListsEveryOptionAsANewFileHoldsIt)
{
    QTemporaryDir data;
    const CliRun run = Vtcheque({"options"}, data.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // A new folder gives every option at its default, in a fixed order. Adding an option means
    // adding its line here, in its place.
    EXPECT_EQ(run.out,
              QStringLiteral("ChequeLayout\t0\nPrinterOffsetX\t0\nPrinterOffsetY\t0\nPayeePrefix\t**\n"
                             "PayeeSuffix\t**\nAmountPrefix\t**\nAmountSuffix\t**\n"
                             "AmountWordingPrefix\t**\nAmountWordingSuffix\t**\nAndStyle\t0\n"
                             "ShiftACPayee\t0\nFontName\tArial\nCapitalized\t0\nLongPayeeOption\t0\n"
                             "PrinterWidthExt\t0\nDateFormat\tdd/mm/yyyy\nNoTrailingZeros\t0\n"
                             "DisableAutoUpdateCheck\t0\nPayeeRTL\t0\n"));
}

TEST(Vtcheque, NewerDataFileEndsWithStatusThree)
{
    QTemporaryDir data;
    // This first run creates the file at the current schema version.
    ASSERT_EQ(Vtcheque({"db"}, data.path()).status, 0);
    // Another process (the command below) shares the file with this one's edit.
    {
        QProcess isql;
        // isql-fb must be on PATH. The script it reads from standard input sets the stored version
        // row to one more than SchemaVersion.
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
        isql.write(QStringLiteral("CONNECT '%1' USER 'sysdba' PASSWORD 'quoitbend'; UPDATE VT_CW_SYSTEM SET "
                                  "CCS_VALUE = '%2' WHERE CCS_ENUM = 1; COMMIT;\n")
                       .arg(data.filePath(QStringLiteral("DB.VTDB")))
                       .arg(SchemaVersion + 1)
                       .toUtf8());
        // Closing its input lets isql reach the end of the script and exit.
        isql.closeWriteChannel();
        ASSERT_TRUE(isql.waitForFinished(30000));
    }
    const CliRun run = Vtcheque({"db"}, data.path());
    // Status 3 is used only for a data file that is newer than the program.
    EXPECT_EQ(run.status, 3) << run.err.toStdString() << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Your existing data file is newer than current version")))
        << run.err.toStdString();
}

TEST(Vtcheque, SharesTheDataFileWithARunningProgram)
{
    QTemporaryDir data;
    // Sets VANTREL_DATA_DIR in this process so that TdmMain opens the same folder the child is
    // given. It is unset at the end so that later tests in this process do not see it.
    qputenv("VANTREL_DATA_DIR", QFile::encodeName(data.path()));
    TdmMain program; // this process holds the file open, as the desktop program would
    program.DataModuleCreate();
    RecordingMessages messages;
    TdmPayee payees(program, messages);
    payees.Open();
    // The in-process module still holds its row and its open file while the command adds its own
    // payee.
    EXPECT_TRUE(payees.Add(QStringLiteral("Added here")));

    const CliRun run = Vtcheque({"payees", "add", "Added there"}, data.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // A fresh process sees the rows from both writers.
    EXPECT_EQ(Vtcheque({"payees", "list"}, data.path()).out, QStringLiteral("Added here\nAdded there\n"));
    // The count, read over this process's own connection, shows that the child's insert reached
    // the same file.
    EXPECT_EQ(Rows(program, QStringLiteral("SELECT COUNT(*) FROM VT_CW_PAYEE")).first().first().toInt(), 2);
    qunsetenv("VANTREL_DATA_DIR");
}

TEST(Vtcheque, EnvelopePrintsAListedAddressOnAListedEnvelope)
{
    TempDataFolder data;
    {
        // The module exists only inside this block, so it goes out of scope before the command
        // runs.
        TdmMain main;
        main.DataModuleCreate();
        RecordingMessages messages;
        TdmAddress addresses(main, messages);
        addresses.Open();
        TVTDataAddress home;
        home.Name = QStringLiteral("Home");
        home.Recipient = QStringLiteral("Ramesh Kumar");
        home.Addr1 = QStringLiteral("12 Marine Drive");
        home.Zip = QStringLiteral("400021");
        home.City = QStringLiteral("Mumbai");
        addresses.Add(home);
    }
    const QString pdf = data.Path() + QStringLiteral("/envelope.pdf");
    // Names as the lists have them, letter case ignored as the lists compare them.
    CliRun run = Vtcheque(
        {"envelope", "--envelope", "envelope c5 (229 mm x 162 mm)", "--address", "HOME", "--pdf", pdf},
        data.Path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    const QSizeF size = PdfPageSize(pdf);
    // The page size is in points: 229 mm × 72 / 25.4 ≈ 649.1, and 162 mm gives ≈ 459.2, each
    // checked within half a point.
    EXPECT_NEAR(size.width(), 229 * 72 / 25.4, 0.5);
    EXPECT_NEAR(size.height(), 162 * 72 / 25.4, 0.5);
    // simplified() joins the printed lines with single spaces. The address's Name, "Home", is not
    // printed.
    EXPECT_EQ(PdfText(pdf).simplified(), QStringLiteral("Ramesh Kumar 12 Marine Drive 400021 Mumbai"));
    // Removing the file lets each case below check that it wrote nothing to this path.
    ASSERT_TRUE(QFile::remove(pdf));

    const struct
    {
        QStringList args;
        int status;
        const char *says;
    } cases[] = {
        {{"envelope", "--envelope", "Nope", "--address", "Home", "--pdf", pdf},
         2,
         "no envelope is named \"Nope\""},
        {{"envelope", "--envelope", "Envelope 241 mm x 114 mm", "--address", "Nobody", "--pdf", pdf},
         2,
         "no address is named \"Nobody\""},
        {{"envelope", "--envelope", "Envelope 241 mm x 114 mm", "--address", "Home"}, 2, "--pdf FILE"},
        {{"envelope", "--envelope", "Envelope 241 mm x 114 mm", "--address", "Home", "--pdf", pdf,
          "--printer", "q"},
         2,
         "--pdf FILE"},
        {{"envelope", "--address", "Home", "--pdf", pdf}, 2, "--envelope is required"},
        {{"envelope", "--envelope", "Envelope 241 mm x 114 mm", "--pdf", pdf}, 2, "--address is required"},
        {{"envelope", "--envelope", "Envelope 241 mm x 114 mm", "--address", "Home", "--printer",
          "no-such-queue"},
         1,
         "no printer named no-such-queue"},
        {{"envelope", "--envelope", "Envelope 241 mm x 114 mm", "--address", "Home", "--pdf",
          data.Path() + QStringLiteral("/no-such-folder/envelope.pdf")},
         1,
         "vtcheque envelope: "},
    };
    // Unknown envelope and address names are quoted in the error. A missing --pdf, or --pdf
    // together with --printer, points to the "--pdf FILE" usage. Missing printers and unwritable
    // folders give status 1.
    for (const auto &c : cases) {
        run = Vtcheque(c.args, data.Path());
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.args.join(' ').toStdString();
    }

    run = Vtcheque({"envelope", "--help"}, data.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: vtcheque envelope"))) << run.out.toStdString();
    // The top-level help lists envelope, indented by two spaces.
    EXPECT_TRUE(Vtcheque({"--help"}).out.contains(QStringLiteral("  envelope ")));
}

TEST(Vtcheque, DataErrorsAreOneLineWithTheCommandsName)
{
    QTemporaryDir data;
    // The reader's error, which comes in several lines, on one.
    QFile file(data.filePath(QStringLiteral("u.tsv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The quote opened on the third record never closes, so the reader fails at record 3, field 1,
    // counting the header as record 1.
    file.write("Payee\nA\n\"unterminated\nB\n");
    file.close();
    CliRun run = Vtcheque({"payees", "import", file.fileName()}, data.path());
    EXPECT_EQ(run.status, 1);
    // The reader's message spans several lines; it must arrive as one line with no carriage
    // return.
    EXPECT_FALSE(run.err.contains(QLatin1Char('\r')));
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("vtcheque payees: TDelimitedFileReader: ")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Record #: 3; Field #: 1 (both start from 1)")))
        << run.err.toStdString();

    // A name that would show as two lines is refused, as the batch and the import refuse it.
    for (const char *name : {"Line\nbreak", "Tab\there"}) {
        run = Vtcheque({"payees", "add", QString::fromLatin1(name)}, data.path());
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.err, QStringLiteral("vtcheque payees: the payee cannot hold line breaks or tabs\n"));
    }
    // Only "A", read before the broken record, is stored; neither refused name is.
    EXPECT_EQ(Vtcheque({"payees", "list"}, data.path()).out, QStringLiteral("A\n"));
}
