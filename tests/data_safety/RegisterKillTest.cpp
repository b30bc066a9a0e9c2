#include "../cli/CliRun.h"
#include "../data/DataStoreFixture.h"
#include "PdfReadBack.h"
#include "data/AccountList.h"
#include "data/ChequeRegister.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

// A batch from an account killed at many moments: a recorded cheque is always in a complete PDF,
// and --resume then prints exactly the rows not recorded, so every row ends recorded once.

namespace {

constexpr int BatchRows = 6;

// The rows of the data file in the folder, read while no vtcheque runs.
QVector<RegisterRow> Recorded(const QString &folder)
{
    qputenv("VANTREL_DATA_DIR", QFile::encodeName(folder));
    TdmMain main;
    main.DataModuleCreate();
    const QVector<RegisterRow> rows = ChequeRegister(main).Rows({});
    qunsetenv("VANTREL_DATA_DIR");
    return rows;
}

} // namespace

TEST(DataSafety, ABatchFromAnAccountKilledAtAnyMomentResumesWithEveryRowRecordedOnce)
{
    QTemporaryDir pristine;
    qputenv("VANTREL_DATA_DIR", QFile::encodeName(pristine.path()));
    {
        TdmMain main;
        main.DataModuleCreate();
        AddSavingsAccount(main, QStringLiteral("000101"), QStringLiteral("000150"));
    }
    qunsetenv("VANTREL_DATA_DIR");
    QByteArray batch = "Account\tPayee\tAmount\n";
    for (int row = 0; row < BatchRows; ++row)
        batch += "SB-1\tPayee " + QByteArray::number(row) + "\t" + QByteArray::number(100 + row) + "\n";

    const auto prepare = [&](const QTemporaryDir &dir) {
        EXPECT_TRUE(QFile::copy(pristine.filePath(QStringLiteral("DB.VTDB")),
                                dir.filePath(QStringLiteral("DB.VTDB"))));
        QFile file(dir.filePath(QStringLiteral("run.txt")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(batch);
        return QStringList{QStringLiteral("batch"), file.fileName(), QStringLiteral("--pdf"),
                           dir.filePath(QStringLiteral("run.pdf"))};
    };

    QTemporaryDir timed;
    const QStringList timedRun = prepare(timed);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(Vtcheque(timedRun, timed.path()).status, 0);
    const qint64 whole = clock.elapsed();

    constexpr int Moments = 12;
    int none = 0, all = 0;
    // Up to half as long again as the timed run: a run may take longer than that one did.
    for (int moment = 0; moment <= Moments * 3 / 2; ++moment) {
        SCOPED_TRACE(moment);
        QTemporaryDir dir;
        const QStringList run = prepare(dir);
        const QString pdf = run.last();
        const std::unique_ptr<QProcess> process = StartVtcheque(run, dir.path());
        ASSERT_TRUE(process->waitForStarted());
        QThread::msleep(unsigned(whole * moment / Moments));
        ::kill(pid_t(process->processId()), SIGKILL);
        process->waitForFinished(30000);

        // All of the cheques or none: a recorded one is in the complete file.
        const qsizetype recorded = Recorded(dir.path()).size();
        EXPECT_TRUE(recorded == 0 || recorded == BatchRows) << recorded;
        if (recorded > 0) {
            EXPECT_EQ(PdfPageCount(pdf), BatchRows);
        }
        none += recorded == 0 ? 1 : 0;
        all += recorded == BatchRows ? 1 : 0;

        const CliRun resumed = Vtcheque(run + QStringList{QStringLiteral("--resume")}, dir.path());
        ASSERT_EQ(resumed.status, 0) << resumed.err.toStdString();
        EXPECT_TRUE(resumed.out.startsWith(
            QStringLiteral("%1 of %2 rows are recorded already").arg(recorded).arg(BatchRows)))
            << resumed.out.toStdString();
        const QVector<RegisterRow> rows = Recorded(dir.path());
        QSet<QString> remarks, leaves;
        for (const RegisterRow &row : rows) {
            remarks.insert(row.Remark);
            leaves.insert(row.Leaf);
        }
        EXPECT_EQ(rows.size(), BatchRows);
        EXPECT_EQ(remarks.size(), BatchRows);
        EXPECT_EQ(leaves.size(), BatchRows);
    }
    EXPECT_GT(none, 0);
    EXPECT_GT(all, 0);
}
