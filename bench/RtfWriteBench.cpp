// Writing a document as RTF beside writing it as document XML, on the RTF
// benchmarks' document (bench/RtfBenchKit.h: 10,000 paragraphs, about
// 5 MB of RTF).
//
// BM_RtfWrite  the whole document's RTF (FTDocument::getRTF) and its XML
//              (getXML) in the same run; MB_s: megabytes of RTF text (one
//              byte a character, as RTF is ASCII) per second; xml_MB_s the
//              same for the XML (characters); x_xml: the RTF time over the
//              XML time, both to text in memory.
//              Targets: MB_s at least 25, x_xml at most 2.
// Nothing here reads a file, so there is no first-open figure.
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "bench/RtfBenchKit.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double rtfSeconds(const F& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_RtfWrite(benchmark::State& state) {
    tavrobench::ensureApplication();
    static const auto control = tavrobench::rtfBenchDocument();
    const auto doc = control->getDoc();
    double rtf = 0, xml = 0;
    qsizetype rtfSize = 0, xmlSize = 0;
    for (auto _ : state) {
        rtf += rtfSeconds([&] { rtfSize = doc->getRTF().size(); });
        xml += rtfSeconds([&] { xmlSize = doc->getXML().size(); });
    }
    const double n = double(state.iterations());
    state.counters["MB"] = double(rtfSize) / 1e6;
    state.counters["MB_s"] = rtf > 0 ? double(rtfSize) * n / rtf / 1e6 : 0;
    state.counters["xml_MB_s"] = xml > 0 ? double(xmlSize) * n / xml / 1e6 : 0;
    state.counters["x_xml"] = xml > 0 ? rtf / xml : 0;
}

} // namespace

BENCHMARK(BM_RtfWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
