// The cheque register at the size a long-time user reaches: 100,000 cheques of one account. How
// long reading every row takes (the register window opening), a filter change on the rows read
// and on the file, and what recording one cheque adds to its print, with forced writes on.
#include "BenchMain.h"
#include "FilledRegister.h"
#include "data/ChequeRegister.h"
#include "data/VTDataMain.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void ReadAll100kRows(benchmark::State &state)
{
    Filled();
    TdmMain main;
    main.DataModuleCreate();
    ChequeRegister chequeRegister(main);
    for (auto _ : state) {
        const QVector<RegisterRow> rows = chequeRegister.Rows({});
        state.counters["rows"] = double(rows.size());
    }
}
BENCHMARK(ReadAll100kRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the register window reads when it opens on the account: the same rows through the account.
void ReadAccount100kRows(benchmark::State &state)
{
    RegisterFilter filter;
    filter.AccountId = Filled().accountId;
    TdmMain main;
    main.DataModuleCreate();
    ChequeRegister chequeRegister(main);
    for (auto _ : state)
        state.counters["rows"] = double(chequeRegister.Rows(filter).size());
}
BENCHMARK(ReadAccount100kRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the register window does when the filter changes: the rows it holds, judged again.
void FilterChangeOnRowsRead(benchmark::State &state)
{
    Filled();
    TdmMain main;
    main.DataModuleCreate();
    const QVector<RegisterRow> rows = ChequeRegister(main).Rows({});
    const QDate today = QDate::currentDate();
    const ChequeStatus statuses[] = {ChequeStatus::Issued, ChequeStatus::Stale, ChequeStatus::Cleared};
    int turn = 0;
    for (auto _ : state) {
        RegisterFilter filter;
        filter.Status = statuses[turn % 3];
        filter.PayeeText = QStringLiteral("Payee %1").arg(turn++ % 50);
        int shown = 0;
        for (const RegisterRow &row : rows)
            shown += filter.Matches(row, today) ? 1 : 0;
        state.counters["shown"] = shown;
    }
}
BENCHMARK(FilterChangeOnRowsRead)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same change read from the file: one month of the account, stale cheques.
void FilterChangeFromFile(benchmark::State &state)
{
    const FilledRegister &filled = Filled();
    TdmMain main;
    main.DataModuleCreate();
    ChequeRegister chequeRegister(main);
    RegisterFilter filter;
    filter.AccountId = filled.accountId;
    filter.From = QDate::currentDate().addMonths(-6);
    filter.To = filter.From.addMonths(1);
    filter.Status = ChequeStatus::Stale;
    for (auto _ : state)
        state.counters["shown"] = double(chequeRegister.Rows(filter).size());
}
BENCHMARK(FilterChangeFromFile)->Unit(benchmark::kMillisecond)->Iterations(20);

// What recording adds to a print: the next free leaf taken and the row stored, committed with
// forced writes on.
void RecordOneCheque(benchmark::State &state)
{
    const FilledRegister &filled = Filled();
    TdmMain main;
    main.DataModuleCreate();
    ChequeRegister chequeRegister(main);
    ChequeRequest request;
    request.Payee = QStringLiteral("Anita Rao");
    request.Amount = MoneyFromUnits(1500);
    request.Date = QDate::currentDate();
    for (auto _ : state)
        benchmark::DoNotOptimize(chequeRegister.Record(filled.accountId, std::nullopt, request).Id);
}
BENCHMARK(RecordOneCheque)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    RunBenchmarks<QCoreApplication>(argc, argv);
    return 0;
}
