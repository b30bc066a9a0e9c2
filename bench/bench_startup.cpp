// From the data file to the main window shown, with 10,000 payees in the file: the start-up
// sequence of the desktop program, timed as a whole.
#include "BenchMain.h"
#include "cheque/VTDataReportIN.h"
#include "data/Transaction.h"
#include "data/VTDataMain.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "options/VTOptions.h"
#include "ui/DataMessagesUi.h"
#include "ui/PrintDialogTarget.h"
#include "ui/VTDlgPayeeList.h"
#include "ui/VTMain.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void StartToWindowShown10kPayees(benchmark::State &state)
{
    QTemporaryDir dir;
    // Set before the first TdmMain, so the filling and every timed pass use this folder.
    qputenv("VANTREL_DATA_DIR", QFile::encodeName(dir.path()));
    {
        // Scoped so the filling modules close before the timed passes open the file anew.
        TdmMain main;
        main.DataModuleCreate();
        // All 10,000 inserts share one transaction, committed once.
        Transaction unit(main);
        for (int i = 0; i < 10'000; ++i) {
            main.ibcqueDB().SetSQL(QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES (:N)"));
            main.ibcqueDB().SetParam(QStringLiteral("N"), QStringLiteral("Payee %1 Traders").arg(i));
            main.ibcqueDB().Execute();
        }
        unit.Commit();
    }
    // Each pass builds every module from scratch, in start-up order: options opened, payees
    // opened, report and print target made, then the main window over them.
    for (auto _ : state) {
        TVTOptions options;
        TdmMain main;
        main.DataModuleCreate();
        DataMessagesUi messages;
        TdmOptions dmOptions(main, options);
        dmOptions.Open();
        TdmPayee payees(main, messages);
        payees.Open();
        TdmReportIN report(options);
        PrintDialogTarget printer(report.PdfExport);
        TfrmMain window(main, dmOptions, payees, report, printer);
        window.show();
        // Handles the pending show and paint events, so the window's first appearance is counted
        // in the pass.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(StartToWindowShown10kPayees)->Unit(benchmark::kMillisecond)->Iterations(5);

// Typing in the payee list's search box with 100,000 payees: each keystroke filters the list
// and the grid follows.
void PayeeSearchKeystroke100k(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("VANTREL_DATA_DIR", QFile::encodeName(dir.path()));
    // Here one TdmMain fills the file and then serves the dialog.
    TdmMain main;
    main.DataModuleCreate();
    {
        Transaction unit(main);
        for (int i = 0; i < 100'000; ++i) {
            main.ibcqueDB().SetSQL(QStringLiteral("INSERT INTO VT_CW_PAYEE (CCP_NAME) VALUES (:N)"));
            main.ibcqueDB().SetParam(QStringLiteral("N"),
                                     QStringLiteral("Payee %1 Traders").arg(i, 6, 10, QLatin1Char('0')));
            main.ibcqueDB().Execute();
        }
        unit.Commit();
    }
    DataMessagesUi messages;
    TdmPayee payees(main, messages);
    payees.Open();
    TfrmDlgPayeeList dialog(payees, QString());
    dialog.show();
    QApplication::processEvents();
    auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("edTarget"));
    const QString typed = QStringLiteral("yee 0123");
    int length = 0;
    for (auto _ : state) {
        // The length cycles 1, 2 … 8, 1: each pass types one more letter, and after the full text
        // it starts again from "y".
        length = length % typed.size() + 1;
        search->setText(typed.left(length));
        // Lets the grid's update after the filter run inside the timed pass.
        QApplication::processEvents();
    }
}
BENCHMARK(PayeeSearchKeystroke100k)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char **argv)
{
    RunBenchmarks<QApplication>(argc, argv);
    return 0;
}
