#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CliRun
{
    int status;
    QString out;
    QString err;
};

CliRun Vtcheque(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(VTCHEQUE_PATH), args);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return {-1, QString(), QStringLiteral("vtcheque did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(Vtcheque, WordsAndFigures)
{
    const struct
    {
        QStringList args;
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
        EXPECT_EQ(run.status, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromLatin1(c.out)) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(Vtcheque, BanksListsTheCatalogueInListOrder)
{
    const CliRun run = Vtcheque({"banks"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 114);
    EXPECT_EQ(lines.first(), QStringLiteral("31\tAbhyudaya Co-operative Bank\t203x93"));
    EXPECT_TRUE(lines.contains(QStringLiteral("0\tAxis Bank\t204x94")));
    EXPECT_TRUE(lines.contains(QStringLiteral("10\tState Bank of India\t207x94")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("More...")));
}

TEST(Vtcheque, BadInputIsOneLineOnStandardErrorAndStatusTwo)
{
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
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("vtcheque "))) << run.err.toStdString();
    }
}

TEST(Vtcheque, UsageErrorsAndHelp)
{
    for (const QStringList &args : QList<QStringList>{{}, {"nonsense"}, {"words"}, {"words", "1", "2"},
                                                      {"words", "1", "--bogus"}, {"banks", "extra"},
                                                      {"words", "1", "--prefix"}}) {
        const CliRun run = Vtcheque(args);
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty()) << args.join(' ').toStdString();
    }
    for (const QStringList &args : QList<QStringList>{{"--help"}, {"words", "--help"}, {"figures", "--help"},
                                                      {"banks", "--help"}}) {
        const CliRun run = Vtcheque(args);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: vtcheque"))) << run.out.toStdString();
    }
}

TEST(Vtcheque, PrintWritesTheChequeToPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cheque.pdf"));
    const CliRun run = Vtcheque({"print", "--bank", "State Bank of India", "--date", "2024-03-05", "--payee",
                                 "Ramesh Kumar", "--amount", "1,20,500.50", "--crossing", "2", "--pdf", pdf});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QProcess text;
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
        EXPECT_FALSE(QFile::exists(pdf)) << args.join(' ').toStdString();
    }
    const CliRun unknown = Vtcheque({"print", "--bank", "state bank of india", "--amount", "5", "--pdf", pdf});
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("\"State Bank of India\""))) << unknown.err.toStdString();

    // A printer that does not exist: a failure, not a usage error, and nothing printed elsewhere.
    const CliRun noPrinter = Vtcheque({"print", "--bank", "Axis Bank", "--amount", "5", "--printer", "no-such-queue"});
    EXPECT_EQ(noPrinter.status, 1);
    EXPECT_TRUE(noPrinter.err.contains(QStringLiteral("no printer named no-such-queue"))) << noPrinter.err.toStdString();
}
