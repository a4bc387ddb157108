// Reports are built by appending to an output stream, and every file is read
// line by line through a text source: both must stay linear in the text's size.
#include <benchmark/benchmark.h>

#include "util/OStream.h"
#include "util/cText.h"
#include "util/StringU.h"

namespace {

void BM_OStreamAppendLines(benchmark::State& state) {
    const auto lines = state.range(0);
    for (auto _ : state) {
        tv::OStream s(QStringLiteral("-##0.00"), 1000);
        for (std::int64_t i = 0; i < lines; ++i) {
            s.Write(double(i) / 7.0);
            s.Writeln(QStringLiteral(" value"));
        }
        benchmark::DoNotOptimize(s.GetString(true));
    }
    state.SetComplexityN(lines);
}
BENCHMARK(BM_OStreamAppendLines)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

void BM_cTextReadLines(benchmark::State& state) {
    const auto lines = state.range(0);
    QString text;
    for (std::int64_t i = 0; i < lines; ++i)
        text += QStringLiteral("C%1\tR\t%2\r\n").arg(i).arg(i * 3);
    for (auto _ : state) {
        tv::cText t(text);
        std::int64_t n = 0;
        while (!t.EOF_())
            n += t.NextLine().size();
        benchmark::DoNotOptimize(n);
    }
    state.SetComplexityN(lines);
}
BENCHMARK(BM_cTextReadLines)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

void BM_sGetField(benchmark::State& state) {
    const QString record = QStringLiteral("R\t1\t128\t3\t1\t5\tWarmth\t1*\t2\tcold\t4*\t5\twarm\tn");
    for (auto _ : state)
        benchmark::DoNotOptimize(tv::StringU::sGet(record, {7}));
}
BENCHMARK(BM_sGetField);

} // namespace
