// A grid's saved web page is read back one hidden input a line, its
// character references decoded; the decoding must stay linear in the value
// however many ampersands it holds. Each run reads a page whose one value
// holds n ampersands and no semicolon (nothing for a reference to end at) and
// reports:
//   x_letters  its time over that of the same page with n letters in the
//              value instead (after one "&amp;", so that it is decoded too),
//              measured in the same run.
// Target: x_letters at 3 or below (about 2 measured; 780 when each bare
// ampersand searched the rest of the value).
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/BenchApplication.h"
#include "bench/BenchRatio.h"
#include "grid/Grid.h"
#include "util/cText.h"
#include "util/GeneralU.h"

namespace {

using Clock = std::chrono::steady_clock;

QString page(const QString& start, qsizetype n, QChar filler) {
    return QStringLiteral("<input type=\"hidden\" name=\"_Note\" value=\"") + start + QString(n, filler) +
           QStringLiteral("\">\r");
}

double readSeconds(const QString& text) {
    auto grid = tv::Grid::New();
    tv::cText source(text);
    const auto start = Clock::now();
    const fw::Ref<fw::Dictionary> records = grid->DecodeWeb(source, QStringLiteral("\t"));
    benchmark::DoNotOptimize(records->count());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_GridWebAmpersands(benchmark::State& state) {
    tavrobench::ensureApplication();
    static const bool init = [] {
        tv::GeneralU::Init();
        return true;
    }();
    (void)init;
    const qsizetype n = state.range(0);
    const QString ampersands = page(QString(), n, QLatin1Char('&'));
    const QString letters = page(QStringLiteral("&amp;"), n, QLatin1Char('a'));
    tavrobench::againstReference(
        state, "letters", [&] { return readSeconds(letters); }, "ampersands", [&] { return readSeconds(ampersands); });
}
BENCHMARK(BM_GridWebAmpersands)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
