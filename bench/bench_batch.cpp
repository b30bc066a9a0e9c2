// 1,000 cheques of mixed banks through the print pipeline into one PDF, against the floor: the
// same texts drawn straight onto a QPdfWriter, page by page, without the pipeline. Goals: under
// 5 s and under 200 MB peak memory for the batch.
#include "BenchMain.h"
#include "amount/AmountFigures.h"
#include "amount/AmountInWords.h"
#include "batch/BatchRun.h"
#include "cheque/VTDataReportIN.h"
#include "options/NewDatabaseOptions.h"
#include "options/VTOptions.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int ChequeCount = 1000;

struct Batch
{
    TVTOptions options;
    TdmReportIN report{options};
    std::vector<BatchCheque> cheques;

    Batch()
    {
        ApplyNewDatabaseOptions(options);
        const auto &banks = report.cdsBank().Rows();
        for (int i = 0; i < ChequeCount; ++i) {
            BatchCheque cheque;
            cheque.Row = i + 2;
            // Stepping by 7 through the banks mixes banks between neighbouring cheques; the index
            // wraps modulo the bank count.
            const BankRow &bank = banks[size_t(i * 7) % banks.size()];
            cheque.Bank = bank.Name;
            cheque.BankID = bank.ID;
            cheque.Payee = QStringLiteral("Payee number %1 of the monthly batch").arg(i + 1);
            // Each cheque adds 997 units and 0.00 to 0.99: cheque 0 is 1,000.00, cheque 1 is
            // 1,997.01, cheque 2 is 2,994.02.
            cheque.Amount = MoneyFromUnits(1'000 + i * 997) + (i % 100) * 100;
            // Dates cycle through 1–28 March 2024, and crossing cycles through 0–4.
            cheque.Date = QDate(2024, 3, 1).addDays(i % 28);
            cheque.Crossing = i % 5;
            cheques.push_back(cheque);
        }
    }
};

// Built once and shared, so the setup is untimed and the floor draws exactly the batch's cheques.
Batch &TheBatch()
{
    static Batch batch;
    return batch;
}

// Fastest run of each, in seconds, for the ratio printed at the end.
double BatchSeconds = 0;
double FloorSeconds = 0;
long BatchPeakKb = 0;

void Record(double &best, double seconds)
{
    // Zero means not yet measured, so the first run sets the value and later runs keep the smaller
    // one.
    best = best == 0 ? seconds : std::min(best, seconds);
}

long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is the process's peak resident size so far, in kilobytes on Linux, covering
    // everything the process has done up to this point.
    return usage.ru_maxrss;
}

void BatchToOnePdf(benchmark::State &state)
{
    QTemporaryDir dir;
    Batch &batch = TheBatch();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const BatchOutcome outcome =
            PrintBatchToPdf(batch.report, batch.cheques, dir.filePath(QStringLiteral("batch.pdf")));
        // Timed with its own clock, so main can compare the fastest single runs of the batch and
        // the floor.
        Record(BatchSeconds, clock.nsecsElapsed() / 1e9);
        // A failed batch stops the benchmark with the pipeline's own message.
        if (!outcome.Complete())
            state.SkipWithError(outcome.Failure.toUtf8().constData());
    }
    BatchPeakKb = PeakRssKb();
    state.counters["cheques"] = ChequeCount;
    state.counters["peak_rss_MB"] = double(BatchPeakKb) / 1024;
}
BENCHMARK(BatchToOnePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: each cheque's payee, figures and words drawn at fixed places on a page of its leaf's
// size, with the texts made beforehand.
void FloorStraightToQPdfWriter(benchmark::State &state)
{
    QTemporaryDir dir;
    Batch &batch = TheBatch();
    struct Page
    {
        QPageLayout layout;
        QString payee, figures, words;
    };
    std::vector<Page> pages;
    for (const BatchCheque &cheque : batch.cheques) {
        // The page size comes from the layout the report picks for the cheque's bank with no extra
        // options.
        const LayoutChoice leaf = *batch.report.ChooseLayout(cheque.BankID, {});
        pages.push_back({QPageLayout(QPageSize(QSizeF(leaf.WidthMm, leaf.HeightMm), QPageSize::Millimeter,
                                               QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF()),
                         cheque.Payee, FormatAmount(AmountFigureFormat(false, cheque.Amount), cheque.Amount),
                         AmountInWords(1, cheque.Amount, batch.options)});
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QPdfWriter writer(dir.filePath(QStringLiteral("floor.pdf")));
        writer.setResolution(1200);
        QPainter painter;
        for (const Page &page : pages) {
            // The layout is set before newPage or begin, so the page about to open takes this
            // leaf's size.
            writer.setPageLayout(page.layout);
            // The painter begins on the first page, and each later cheque opens a new page
            // instead.
            if (painter.isActive())
                writer.newPage();
            else
                painter.begin(&writer);
            // The reset keeps the scale from compounding page after page; scaling by 1200 / 96 =
            // 12.5 maps 96-per-inch positions onto the writer, so x = 100 lands at 1,250 device
            // units, about 26 mm.
            painter.resetTransform();
            painter.scale(writer.resolution() / 96.0, writer.resolution() / 96.0);
            painter.setFont(font);
            painter.drawText(QPointF(100, 120), page.payee);
            painter.drawText(QPointF(560, 190), page.figures);
            painter.drawText(QPointF(100, 160), page.words);
        }
        painter.end();
        Record(FloorSeconds, clock.nsecsElapsed() / 1e9);
    }
    state.counters["cheques"] = ChequeCount;
}
BENCHMARK(FloorStraightToQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    RunBenchmarks<QGuiApplication>(argc, argv);
    // The summary needs both timings and is skipped when only one benchmark was selected.
    if (BatchSeconds > 0 && FloorSeconds > 0) {
        std::printf("\n%d cheques into one PDF: %.2f s (goal < 5 s), peak RSS %.1f MB (goal < 200 MB)\n",
                    ChequeCount, BatchSeconds, double(BatchPeakKb) / 1024);
        std::printf("floor, the same texts straight onto a QPdfWriter: %.2f s; batch / floor = %.1f\n",
                    FloorSeconds, BatchSeconds / FloorSeconds);
    }
    return 0;
}
