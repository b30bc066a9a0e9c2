// What the cheque register window does with 100,000 cheques of one account: opening it (the rows
// read and the table's model reset), the model reset alone, and a filter change as a user makes
// it (a status chosen, a payee typed), judged on the rows the window holds.
#include "BenchMain.h"
#include "FilledRegister.h"
#include "cheque/VTDataReportIN.h"
#include "cheque/report/ReportOutputTarget.h"
#include "data/ChequeRegister.h"
#include "options/VTOptions.h"
#include "ui/RegisterTableModel.h"
#include "ui/RegisterWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

// The modules the window works with; its reprints would go into a PDF file.
struct WindowModules
{
    WindowModules() { main.DataModuleCreate(); }

    TdmMain main;
    TVTOptions record;
    TdmReportIN report{record};
    PdfFileTarget output{Filled().dir.filePath(QStringLiteral("reprint.pdf"))};
};

int ShownRows(const RegisterWindow &window)
{
    return window.findChild<QTableView *>(QStringLiteral("registerTable"))->model()->rowCount();
}

void OpenRegisterWindow(benchmark::State &state)
{
    Filled();
    WindowModules modules;
    for (auto _ : state) {
        const RegisterWindow window(modules.main, modules.report, modules.record, modules.output);
        state.counters["rows"] = ShownRows(window);
    }
}
BENCHMARK(OpenRegisterWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void ModelReset100kRows(benchmark::State &state)
{
    Filled();
    WindowModules modules;
    const QVector<RegisterRow> rows = ChequeRegister(modules.main).Rows({});
    const QVector<Account> accounts = AccountList(modules.main).List();
    RegisterTableModel model;
    for (auto _ : state) {
        model.SetRows(rows, accounts, QDate::currentDate());
        state.counters["rows"] = model.rowCount();
    }
}
BENCHMARK(ModelReset100kRows)->Unit(benchmark::kMillisecond)->Iterations(20);

// A status chosen, then a payee typed letter by letter: each change answers on its own.
void FilterChangeInWindow(benchmark::State &state)
{
    Filled();
    WindowModules modules;
    RegisterWindow window(modules.main, modules.report, modules.record, modules.output);
    auto *status = window.findChild<QComboBox *>(QStringLiteral("statusCombo"));
    auto *payee = window.findChild<QLineEdit *>(QStringLiteral("payeeEdit"));
    int turn = 0;
    for (auto _ : state) {
        if (turn % 2 == 0)
            status->setCurrentIndex(turn / 2 % status->count());
        else
            payee->setText(QStringLiteral("Payee %1").arg(turn % 60));
        ++turn;
        state.counters["shown"] = ShownRows(window);
    }
}
BENCHMARK(FilterChangeInWindow)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char **argv)
{
    RunBenchmarks<QApplication>(argc, argv);
    return 0;
}
