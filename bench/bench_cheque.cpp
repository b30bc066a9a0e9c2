// One cheque prepared and rendered to PDF, and every India layout printed into one PDF.
#include "BenchMain.h"
#include "cheque/BankCatalogueIN.h"
#include "cheque/VTDataReportIN.h"
#include "cheque/report/ReportOutputTarget.h"
#include "options/NewDatabaseOptions.h"
#include "options/VTOptions.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Cheque
{
    TVTOptions options;
    TdmReportIN report{options};

    Cheque()
    {
        ApplyNewDatabaseOptions(options);
        report.SetChequeDate(DateTimeFromDate(QDate(2024, 3, 5)));
        report.SetPayee(
            QStringLiteral("The Karnataka State Co-operative Apex Bank Employees Welfare Association"));
        // 1,777,777,777 units plus 0.77: a ten-digit amount with a long wording.
        report.Amount = MoneyFromUnits(1'777'777'777) + 7700;
    }
};

void ChequeToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    Cheque cheque;
    PdfFileTarget target(dir.filePath(QStringLiteral("cheque.pdf")));
    // The target is set once, so every pass prints into the same file target.
    cheque.report.SetOutput(&target);
    for (auto _ : state)
        cheque.report.PrintCheque(0, false, true, 1, {});
}
// Five repetitions, reporting only their mean, median and spread.
BENCHMARK(ChequeToPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void AllLayoutsToOnePdf(benchmark::State &state)
{
    QTemporaryDir dir;
    Cheque cheque;
    for (auto _ : state) {
        // The file and target are made anew each pass, so each pass writes one whole document that
        // Finish closes.
        QFile file(dir.filePath(QStringLiteral("all.pdf")));
        file.open(QIODevice::WriteOnly);
        PdfDocumentTarget target(file);
        cheque.report.SetOutput(&target);
        int pages = 0;
        for (const BankEntryIN &bank : BanksIN) {
            // Each bank is printed in its usual layout and, where it has one, in its alternate;
            // pages counts both.
            for (int alternate : {0, 1}) {
                if (alternate && !bank.HasAlternate())
                    continue;
                TExtraOptions extra;
                extra.AlternateLayout = alternate;
                cheque.report.PrintCheque(bank.ID, false, true, 0, extra);
                ++pages;
            }
        }
        // The layout that no bank uses, on a leaf the size of the Axis one.
        cheque.report.PrintLayout(cheque.report.Template(QString::fromLatin1(UnusedLayoutIN)), 204, 94, false,
                                  true, {}, TdmReportIN::CountryCode);
        ++pages;
        // The document is finished while file is still open, before both go out of scope.
        target.Finish();
        state.counters["pages"] = pages;
    }
}
BENCHMARK(AllLayoutsToOnePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    RunBenchmarks<QGuiApplication>(argc, argv);
    return 0;
}
