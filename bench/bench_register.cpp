// The cheque register at the size a long-time user reaches: 100,000 cheques of one account. How
// long reading every row takes (the register window opening), a filter change on the rows read
// and on the file, and what recording one cheque adds to its print, with forced writes on.
#include "BenchMain.h"
#include "data/AccountList.h"
#include "data/ChequeRegister.h"
#include "data/Transaction.h"
#include "data/VTDataMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Cheques = 100'000;
constexpr int LeavesPerBook = 100;

// A data folder holding an account with 100,000 cheques over two years in books of 100 leaves, and
// one more book with room for the recording benchmark. Filled once for all benchmarks.
struct FilledRegister
{
    QTemporaryDir dir;
    int64_t accountId = 0;

    FilledRegister()
    {
        qputenv("VANTREL_DATA_DIR", QFile::encodeName(dir.path()));
        TdmMain main;
        main.DataModuleCreate();
        AccountList accounts(main);
        Account account;
        account.Number = QStringLiteral("SB-1");
        account.Name = QStringLiteral("Savings");
        account.BankId = 10;
        accountId = accounts.Add(account);
        Transaction unit(main);
        FbStatement &query = main.ibcqueDB();
        for (int first = 1; first <= Cheques + LeavesPerBook; first += LeavesPerBook) {
            query.SetSQL(
                QStringLiteral("INSERT INTO VT_CW_CHEQUE_BOOK (CCB_ACCOUNT, CCB_FIRST_LEAF, CCB_LAST_LEAF) "
                               "VALUES (:ACCOUNT, :FIRST_LEAF, :LAST_LEAF)"));
            query.SetParam(QStringLiteral("ACCOUNT"), accountId);
            query.SetParam(QStringLiteral("FIRST_LEAF"), Leaf(first));
            query.SetParam(QStringLiteral("LAST_LEAF"), Leaf(first + LeavesPerBook - 1));
            query.Execute();
        }
        const QDate start = QDate::currentDate().addYears(-2);
        for (int i = 0; i < Cheques; ++i) {
            query.SetSQL(
                QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_PAYEE, "
                               "CCT_AMOUNT, CCT_DATE, CCT_CLEARING_DATE, CCT_PRINT_COUNT) VALUES (:ACCOUNT, "
                               ":NO, :PAYEE, :AMOUNT, :CHEQUE_DATE, :CLEARED, 1)"));
            query.SetParam(QStringLiteral("ACCOUNT"), accountId);
            query.SetParam(QStringLiteral("NO"), Leaf(i + 1));
            query.SetParam(QStringLiteral("PAYEE"), QStringLiteral("Payee %1 Traders").arg(i % 5000));
            query.SetParam(QStringLiteral("AMOUNT"), QString::number(1000 + i % 90'000));
            const QDate date = start.addDays(i * 730 / Cheques);
            query.SetParam(QStringLiteral("CHEQUE_DATE"), date.toString(Qt::ISODate));
            if (i % 3 == 0)
                query.SetNull(QStringLiteral("CLEARED"));
            else
                query.SetParam(QStringLiteral("CLEARED"), date.addDays(3).toString(Qt::ISODate));
            query.Execute();
        }
        unit.Commit();
    }

    static QString Leaf(int number) { return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')); }
};

FilledRegister &Filled()
{
    static FilledRegister filled;
    qputenv("VANTREL_DATA_DIR", QFile::encodeName(filled.dir.path()));
    return filled;
}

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
