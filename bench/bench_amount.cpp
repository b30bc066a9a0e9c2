// Wording and figures of one amount, as every printed cheque needs them once.
#include "amount/AmountFigures.h"
#include "amount/AmountInWords.h"
#include "options/VTOptions.h"

#include <benchmark/benchmark.h>

static void AmountInWordsLargest(benchmark::State &state)
{
    TVTOptions options;
    options.SetAndStyleUK(1);
    // Rounding in AmountFigures works to four decimals, so 9,900 is 0.99: a ten-digit amount that
    // makes the wording and the grouping run at full length.
    const Money amount = MoneyFromUnits(1'999'999'999) + 9'900;
    for (auto _ : state)
        benchmark::DoNotOptimize(AmountInWords(1, amount, options));
}
BENCHMARK(AmountInWordsLargest);

static void AmountFiguresLargest(benchmark::State &state)
{
    const Money amount = MoneyFromUnits(1'999'999'999) + 9'900;
    // The pattern is built inside the loop, so its cost is timed along with the formatting.
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatAmount(AmountFigureFormat(false, amount), amount, QLatin1Char('.')));
}
BENCHMARK(AmountFiguresLargest);

BENCHMARK_MAIN();
