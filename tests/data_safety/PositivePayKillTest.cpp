#include "../cli/CliRun.h"
#include "../data/DataStoreFixture.h"
#include "../export/ReadBack.h"
#include "data/AccountList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

// A Positive Pay report killed at many moments, and several made at once: whatever happens, every
// cheque marked as reported is in a whole report file, and a cheque not marked is reported by the
// next run.

namespace {

constexpr int Cheques = 2000;
constexpr int FewCheques = 200;
const QString AccountNumber = QStringLiteral("777000111");

// What the kill left: the cheques marked, the report file's lines, the leftovers.
struct Remains
{
    int stamped = 0;
    QList<QByteArray> lines; // of the report, without their CR LF; empty when there is none
    QStringList leftovers;
};

// Opens the data file of the folder in this process; vtcheque is not running then.
class OpenData
{
public:
    explicit OpenData(const QString &folder)
    {
        qputenv("VANTREL_DATA_DIR", QFile::encodeName(folder));
        main.DataModuleCreate();
    }
    ~OpenData() { qunsetenv("VANTREL_DATA_DIR"); }
    TdmMain main;
};

void BuildRegister(const QString &folder, int cheques = Cheques)
{
    OpenData data(folder);
    Account account;
    account.Number = AccountNumber;
    account.Name = QStringLiteral("Payments");
    account.BankId = 1;
    const int64_t id = AccountList(data.main).Add(account);
    Transaction unit(data.main);
    FbStatement &query = data.main.ibcqueDB();
    query.SetSQL(
        QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_AMOUNT, CCT_DATE, "
                       "CCT_PAYEE) VALUES (:ACCOUNT, :NO, :AMOUNT, '2025-08-01', :PAYEE)"));
    for (int i = 0; i < cheques; ++i) {
        query.SetParam(QStringLiteral("ACCOUNT"), id);
        query.SetParam(QStringLiteral("NO"), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        query.SetParam(QStringLiteral("AMOUNT"), int32_t(60000 + i));
        query.SetParam(QStringLiteral("PAYEE"), QStringLiteral("Payee %1").arg(i));
        query.Execute();
    }
    unit.Commit();
}

// How many cheques the data file of the folder holds as reported.
int StampedCount(const QString &folder)
{
    OpenData data(folder);
    return Rows(data.main,
                QStringLiteral("SELECT COUNT(*) FROM VT_CW_TRANSACTION WHERE CCT_PPS_EXPORTED IS NOT "
                               "NULL"))
        .first()
        .first()
        .toInt();
}

Remains Look(const QString &folder, const QString &report)
{
    Remains remains;
    remains.stamped = StampedCount(folder);
    QFile file(report);
    if (file.open(QIODevice::ReadOnly)) {
        remains.lines = file.readAll().split('\n');
        for (QByteArray &line : remains.lines)
            line.chop(line.endsWith('\r') ? 1 : 0);
    }
    remains.leftovers = QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files);
    return remains;
}

} // namespace

TEST(DataSafety, APositivePayReportKilledAtAnyMomentLosesNoCheque)
{
    QTemporaryDir original;
    BuildRegister(original.path());
    const QString dataFile = QDir(original.path()).filePath(QStringLiteral("DB.VTDB"));

    // How long a whole run takes.
    qint64 whole = 0;
    {
        QTemporaryDir timed;
        ASSERT_TRUE(QFile::copy(dataFile, timed.filePath(QStringLiteral("DB.VTDB"))));
        QElapsedTimer timer;
        timer.start();
        const CliRun run =
            Vtcheque({"pps", "--account", AccountNumber, "--out", timed.filePath("pps.csv")}, timed.path());
        whole = timer.elapsed();
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        ASSERT_EQ(Look(timed.path(), timed.filePath("pps.csv")).stamped, Cheques);
    }

    constexpr int Moments = 20;
    int before = 0, complete = 0;
    for (int moment = 0; moment <= Moments; ++moment) {
        SCOPED_TRACE(moment);
        QTemporaryDir dir;
        ASSERT_TRUE(QFile::copy(dataFile, dir.filePath(QStringLiteral("DB.VTDB"))));
        const QString report = dir.filePath(QStringLiteral("pps.csv"));
        {
            const std::unique_ptr<QProcess> process =
                StartVtcheque({"pps", "--account", AccountNumber, "--out", report}, dir.path());
            ASSERT_TRUE(process->waitForStarted());
            // Up to half as long again as the timed run: a run may take longer than that one did.
            QThread::msleep(unsigned(whole * 3 * moment / (2 * Moments)));
            ::kill(pid_t(process->processId()), SIGKILL);
            process->waitForFinished(30000);
        }

        const Remains remains = Look(dir.path(), report);
        // All marked or none; marks only with the whole report beside them; a report only whole.
        EXPECT_TRUE(remains.stamped == 0 || remains.stamped == Cheques) << remains.stamped;
        if (remains.stamped > 0) {
            EXPECT_FALSE(remains.lines.isEmpty());
        }
        if (!remains.lines.isEmpty()) {
            ASSERT_EQ(remains.lines.size(), Cheques + 2); // headings, the cheques, the empty end
            EXPECT_EQ(remains.lines.at(1), QByteArray("1,777000111,000001,01-08-2025,60000.00,Payee 0"));
            EXPECT_EQ(remains.lines.at(Cheques),
                      QByteArray("2000,777000111,002000,01-08-2025,61999.00,Payee 1999"));
            EXPECT_EQ(remains.lines.last(), QByteArray());
            ++complete;
        } else {
            ++before;
        }
        for (const QString &leftover : remains.leftovers)
            EXPECT_TRUE(leftover.startsWith(QStringLiteral("pps.csv."))) << leftover.toStdString();

        // The next run reports exactly the cheques that are not marked.
        const CliRun next =
            Vtcheque({"pps", "--account", AccountNumber, "--out", dir.filePath(QStringLiteral("next.csv"))},
                     dir.path());
        ASSERT_EQ(next.status, 0) << next.err.toStdString();
        if (remains.stamped == 0)
            EXPECT_TRUE(next.out.startsWith(QStringLiteral("Reported %1 cheques").arg(Cheques)))
                << next.out.toStdString();
        else
            EXPECT_TRUE(next.out.startsWith(QStringLiteral("No cheque"))) << next.out.toStdString();
        EXPECT_EQ(StampedCount(dir.path()), Cheques);
    }
    // The kills fell both before the report was in place and after.
    EXPECT_GT(before, 0);
    EXPECT_GT(complete, 0);
}

TEST(DataSafety, ReportsMadeAtOnceReportEachChequeOnce)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        BuildRegister(dir.path(), FewCheques);
        // Two to one file name, two to names of their own.
        const QStringList names = {"same.csv", "same.csv", "first.csv", "second.xlsx"};
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const QString &name : names)
            processes.push_back(
                StartVtcheque({"pps", "--account", AccountNumber, "--out", dir.filePath(name)}, dir.path()));
        int reported = 0, nothingLeft = 0, refused = 0;
        for (const std::unique_ptr<QProcess> &process : processes) {
            const CliRun run = Finish(*process);
            if (run.status == 0 && run.out.startsWith(QStringLiteral("Reported %1 cheques").arg(FewCheques)))
                ++reported;
            else if (run.status == 0 && run.out.startsWith(QStringLiteral("No cheque")))
                ++nothingLeft;
            else if (run.status != 0 && run.err.contains(QStringLiteral("vtcheque pps: ")))
                ++refused;
            else
                ADD_FAILURE() << run.status << " " << run.out.toStdString() << run.err.toStdString();
        }
        EXPECT_EQ(reported, 1);
        EXPECT_EQ(reported + nothingLeft + refused, int(names.size()));

        // One report holds every cheque; any other file of a run that lost was removed.
        const QStringList reports = QDir(dir.path()).entryList({"*.csv", "*.xlsx", "*.tmp"}, QDir::Files);
        ASSERT_EQ(reports.size(), 1) << reports.join(' ').toStdString();
        if (reports.first().endsWith(QLatin1String(".csv")))
            EXPECT_EQ(FileBytes(dir.filePath(reports.first())).count("\r\n"), FewCheques + 1);
        else
            EXPECT_EQ(XlsxCells(dir.filePath(reports.first()))
                          .value(QStringLiteral("A%1").arg(FewCheques + 1))
                          .Value,
                      QString::number(FewCheques));
        EXPECT_EQ(StampedCount(dir.path()), FewCheques);
    }
}
