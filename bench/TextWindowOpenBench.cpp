// A large plain text opened in a text window (a file refused as its own kind
// falls back to one): against QPlainTextEdit taking the same text in the
// same run, warm and in fresh processes, at two sizes. Placing the insertion
// point once laid the whole text out before the window answered again.
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "bench/BenchApplication.h"
#include "bench/BenchChild.h"
#include "bench/BenchClock.h"
#include "bench/TextWindowOpen.h"

namespace {

double textWindowMillis(const std::function<void()>& work) {
    const double start = tavrobench::monotonicSeconds();
    work();
    return 1000 * (tavrobench::monotonicSeconds() - start);
}

void BM_TextWindowOpen(benchmark::State& state) {
    tavrobench::ensureApplication();
    const int megabytes = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long text.txt"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(tavrobench::plainTextOfMegabytes(megabytes)) < 0) {
            state.SkipWithError("the text could not be written");
            return;
        }
    }
    // Cold: each first open in a process of its own, the two taking turns.
    std::vector<double> first, firstQt, firstPairs;
    const std::string once = tavrobench::benchFolder() + "/tavro_bench_once";
    for (int i = 0; i < tavrobench::kFreshChildren; ++i) {
        const auto ours = tavrobench::runChild({once, "text-open", path.toStdString()});
        const auto theirs = tavrobench::runChild({once, "plaintext-open", path.toStdString()});
        if (!ours.ok || ours.numbers.empty() || !theirs.ok || theirs.numbers.empty()) {
            state.SkipWithError("tavro_bench_once failed to open the text");
            return;
        }
        first.push_back(1000 * ours.numbers[0]);
        firstQt.push_back(1000 * theirs.numbers[0]);
        firstPairs.push_back(first.back() / firstQt.back());
    }
    std::vector<double> open, qtOpen;
    constexpr int kRounds = 5;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            int length = 0;
            open.push_back(textWindowMillis([&] {
                const tavrobench::OpenTextWindow w(path);
                length = w.length();
            }));
            qtOpen.push_back(textWindowMillis([&] { const tavrobench::OpenPlainTextEdit e(path); }));
            benchmark::DoNotOptimize(length);
            QCoreApplication::processEvents();
        }
    }
    state.counters["open_ms"] = tavrobench::median(open);
    state.counters["qt_open_ms"] = tavrobench::median(qtOpen);
    state.counters["x_open"] = tavrobench::median(open) / tavrobench::median(qtOpen);
    state.counters["first_open_ms"] = tavrobench::median(first);
    state.counters["first_qt_open_ms"] = tavrobench::median(firstQt);
    tavrobench::setMedianAndHalves(state, "x_first_open", firstPairs);
}
BENCHMARK(BM_TextWindowOpen)->Arg(4)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
