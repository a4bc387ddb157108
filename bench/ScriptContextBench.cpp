// The script context's runner and command families:
// - ScriptCall of a cached script beside the engine's own start of the same
//   compiled script (target: under 2 times), counter "vs_engine"; the first
//   call, which reads and compiles the file, beside the engine's first start,
//   counter "cold_vs_engine";
// - sGet over every field of a 10,000- and a 100,000-field text (linear:
//   ten times the fields at most twelve times the time), counter "scale_10x";
// - hSet and hGet of 100,000 keys;
// - building and writing an XML document of 10,000 elements.
#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchApplication.h"
#include "ScriptBenchKit.h"
#include "framework/script/TavroScript.h"
#include "script/cScriptContext.h"
#include "text/LogStream.h"
#include "util/GeneralU.h"
#include "util/Settings.h"

namespace {

using tavrobench::cpuSeconds;

constexpr int kCalls = 20000;

void BM_ScriptCallCached(benchmark::State& state) {
    tavrobench::ensureApplication();
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Scripts"));
    QFile f(dir.path() + QStringLiteral("/Scripts/Tick.tavroscript"));
    f.open(QIODevice::WriteOnly);
    f.write("Dim x As Integer = 1\n");
    f.close();
    auto context = fw::Ref<tv::cScriptContext>::make();
    context->ScriptFolderAdd(QStringLiteral("Scripts"), fw::FolderItem::fromNativePath(dir.path()));
    // Cold: the first call reads and compiles the file; the engine's first
    // start compiles the same source.
    double coldOurs = cpuSeconds();
    context->ScriptCall(QStringLiteral("/Tick/"), {});
    coldOurs = cpuSeconds() - coldOurs;
    // The engine's own start of the same compiled program.
    auto engine = std::make_shared<fw::script::TavroScript>();
    double coldReference = cpuSeconds();
    engine->setSource(QStringLiteral("Dim x As Integer = 1\n"));
    engine->setContext(std::make_shared<tavrobench::BenchHost>());
    engine->run();
    coldReference = cpuSeconds() - coldReference;
    double ours = 0, reference = 0;
    for (auto _ : state) {
        double t = cpuSeconds();
        for (int i = 0; i < kCalls; ++i)
            context->ScriptCall(QStringLiteral("/Tick/"), {});
        ours += cpuSeconds() - t;
        state.PauseTiming();
        t = cpuSeconds();
        for (int i = 0; i < kCalls; ++i)
            engine->run();
        reference += cpuSeconds() - t;
        state.ResumeTiming();
    }
    if (reference > 0)
        state.counters["vs_engine"] = ours / reference;
    if (coldReference > 0)
        state.counters["cold_vs_engine"] = coldOurs / coldReference;
    state.counters["cold_ms"] = 1e3 * coldOurs;
    state.counters["us_per_call"] = 1e6 * ours / (double(kCalls) * double(state.iterations()));
}

double walkFields(tv::cScriptContext& c, qint64 n) {
    QStringList parts;
    parts.reserve(n);
    for (qint64 i = 0; i < n; ++i)
        parts << QString::number(i);
    const QString text = parts.join(QLatin1Char('\t'));
    const double t = cpuSeconds();
    qint64 sum = 0;
    for (qint64 k = 1; k <= n; ++k)
        sum += c.sGetIT(text, {k});
    benchmark::DoNotOptimize(sum);
    return cpuSeconds() - t;
}

void BM_sGetEveryField(benchmark::State& state) {
    tv::cScriptContext c;
    double small = 0, large = 0;
    for (auto _ : state) {
        small += walkFields(c, 10000);
        large += walkFields(c, 100000);
    }
    if (small > 0)
        state.counters["scale_10x"] = large / small;
    state.counters["ms_100k"] = 1e3 * large / double(state.iterations());
}

void BM_DictionaryKeys100k(benchmark::State& state) {
    tv::cScriptContext c;
    QStringList keys;
    for (int i = 0; i < 100000; ++i)
        keys << QStringLiteral("key%1").arg(i);
    double setting = 0, getting = 0;
    for (auto _ : state) {
        c.EmptyStores();
        double t = cpuSeconds();
        for (const QString& k : keys)
            c.hSetSD(k, k, QStringLiteral("D"));
        setting += cpuSeconds() - t;
        t = cpuSeconds();
        qint64 n = 0;
        for (const QString& k : keys)
            n += c.hGet({k, QStringLiteral("D")}).size();
        getting += cpuSeconds() - t;
        benchmark::DoNotOptimize(n);
    }
    state.counters["ms_set"] = 1e3 * setting / double(state.iterations());
    state.counters["ms_get"] = 1e3 * getting / double(state.iterations());
}

void BM_XmlBuild10k(benchmark::State& state) {
    tv::cScriptContext c;
    qint64 bytes = 0;
    for (auto _ : state) {
        c.xmlX({QStringLiteral("NewDocument")});
        c.xmlX({QStringLiteral("NewElement"), QStringLiteral("root"), QString()});
        for (int i = 0; i < 10000; ++i) {
            c.xmlX({QStringLiteral("NewElement"), QStringLiteral("item"), QString::number(i)});
            c.xmlX({QStringLiteral("NewAttribute"), QStringLiteral("n"), QString::number(i)});
            c.xmlX({QStringLiteral("Up")});
        }
        c.xmlX({QStringLiteral("Top")});
        bytes = c.xml({QStringLiteral("String")}).size();
    }
    state.counters["chars"] = double(bytes);
}

} // namespace

BENCHMARK(BM_ScriptCallCached)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_sGetEveryField)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DictionaryKeys100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XmlBuild10k)->Unit(benchmark::kMillisecond)->Iterations(3);
