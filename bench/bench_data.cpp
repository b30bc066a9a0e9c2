// The data store at the sizes a long-time user reaches: a new file, a file with 100,000 payees
// opened and its list loaded, filtering that list per keystroke, and an import of 10,000 payees.
#include "data/Transaction.h"
#include "data/VTDataMain.h"
#include "data/VTDataPayee.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class QuietMessages : public DataMessages
{
public:
    void ShowMessage(const QString &) override {}
};

QString PayeeName(int i)
{
    return QStringLiteral("Payee %1 Traders Pvt Ltd").arg(i, 6, 10, QLatin1Char('0'));
}

// A data folder holding a file with this many payees.
struct FilledFolder
{
    QTemporaryDir dir;
    explicit FilledFolder(int payees)
    {
        qputenv("VANTREL_DATA_DIR", QFile::encodeName(dir.path()));
        TdmMain main;
        main.DataModuleCreate();
        Transaction unit(main);
        for (int i = 0; i < payees; ++i) {
            main.ibcqueDB().SetSQL(QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES (:N)"));
            main.ibcqueDB().SetParam(QStringLiteral("N"), PayeeName(i));
            main.ibcqueDB().Execute();
        }
        unit.Commit();
    }
};

void CreateNewFile(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        qputenv("VANTREL_DATA_DIR", QFile::encodeName(dir.path()));
        TdmMain main;
        main.DataModuleCreate();
    }
}
BENCHMARK(CreateNewFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void OpenAndLoad100kPayees(benchmark::State &state)
{
    FilledFolder folder(100'000);
    QuietMessages messages;
    for (auto _ : state) {
        TdmMain main;
        main.DataModuleCreate();
        TdmPayee payees(main, messages);
        payees.Open();
        benchmark::DoNotOptimize(payees.GetDataSet().rowCount());
    }
}
BENCHMARK(OpenAndLoad100kPayees)->Unit(benchmark::kMillisecond)->Iterations(5);

void FilterPerKeystroke100k(benchmark::State &state)
{
    FilledFolder folder(100'000);
    QuietMessages messages;
    TdmMain main;
    main.DataModuleCreate();
    TdmPayee payees(main, messages);
    payees.Open();
    const QString typed = QStringLiteral("yee 0123");
    int length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        payees.SetFilter(typed.left(length));
        benchmark::DoNotOptimize(payees.IsEmpty());
    }
}
BENCHMARK(FilterPerKeystroke100k)->Unit(benchmark::kMillisecond)->Iterations(40);

// The payee file of the import benchmark.
QString WritePayeeFile(const QString &folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("payees.txt"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write("Payee\tCity\n");
    for (int i = 0; i < 10'000; ++i)
        out.write((PayeeName(i) + QStringLiteral("\tPune\n")).toUtf8());
    return file;
}

// The floor: the same 10,000 inserts in one transaction through isql-fb, on a new data file
// with forced writes on like the import's. Milliseconds, or -1 when isql-fb is missing.
double IsqlFloorMs(const QString &folder)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        return -1;
    const QString script = QDir(folder).filePath(QStringLiteral("inserts.sql"));
    QFile out(script);
    out.open(QIODevice::WriteOnly);
    out.write("SET AUTODDL OFF;\n");
    for (int i = 0; i < 10'000; ++i)
        out.write(
            QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES ('%1');\n").arg(PayeeName(i)).toUtf8());
    out.write("COMMIT;\n");
    out.close();
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                         QStringLiteral("-i"), script, QDir(folder).filePath(QStringLiteral("DB.VTDB"))});
    process.waitForFinished(-1);
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    return process.exitCode() == 0 && process.readAllStandardError().isEmpty() ? elapsed : -1;
}

// The import of 10,000 payees with forced writes on, and its ratio to the isql-fb floor
// measured in the same run on a file of its own.
void Import10kPayees(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        double floorMs = 0;
        {
            FilledFolder floorFolder(0);
            floorMs = IsqlFloorMs(floorFolder.dir.path());
        }
        FilledFolder folder(0);
        const QString file = WritePayeeFile(folder.dir.path());
        QuietMessages messages;
        TdmMain main;
        main.DataModuleCreate();
        TdmPayee payees(main, messages);
        payees.Open();
        QElapsedTimer timer;
        timer.start();
        state.ResumeTiming();
        payees.ImportFromFile(file, [](const QString &) {});
        const double importMs = double(timer.nsecsElapsed()) / 1e6;
        state.counters["payees"] = payees.GetDataSet().rowCount();
        state.counters["import_ms"] = importMs;
        state.counters["isql_floor_ms"] = floorMs;
        state.counters["ratio"] = floorMs > 0 ? importMs / floorMs : -1;
    }
}
BENCHMARK(Import10kPayees)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
