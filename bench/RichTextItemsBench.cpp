// The paragraph items under the layout's two loads.
//
// BM_RunLineBreaking breaks 2,000 paragraphs of mixed runs (sizes 10 to 14,
// plain, bold and italic, about 400 characters a paragraph) into lines of
// 468 points with each run's seekEndPosition, on the Qt measurer, and reports
//   calls_per_line  the measurer's width calls per line broken
//   x_once          its time over measuring each line's text once with the
//                   same measurer, in the same run (the least any breaking
//                   must measure)
//
// BM_RunPaint paints 10,000 runs offscreen into an image, plain (range 0),
// with blurred shadows (range 1), and with blurred shadows over three lines
// each (range 2: every run painted as three pieces, as the lines of a
// paragraph paint it), painting the same runs again each time;
//   x_plain         (shadow runs only) its time over the plain runs' paint,
//                   in as many pieces, measured in the same run.
// Target: a repeated paint of shadowed runs costs at most 2× the plain runs,
// on one line or over several, which the shadow picture kept for each piece
// makes possible.
#include <chrono>

#include <benchmark/benchmark.h>

#include <QImage>

#include "bench/BenchApplication.h"
#include "framework/core/Graphics.h"
#include "framework/core/TextMetrics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTStyleRun.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts the width questions and hands them to the Qt measurer.
class CountingMetrics final : public fw::TextMetrics {
public:
    mutable std::int64_t widths = 0;
    double width(const fw::TextFont& f, const QString& t) const override {
        ++widths;
        return qt.width(f, t);
    }
    double ascent(const fw::TextFont& f) const override { return qt.ascent(f); }
    double descent(const fw::TextFont& f) const override { return qt.descent(f); }
    double height(const fw::TextFont& f) const override { return qt.height(f); }
    double lineHeight(const fw::TextFont& f) const override { return qt.lineHeight(f); }
    fw::QtTextMetrics qt;
};

const QString kWords = QStringLiteral(
    "people construe a topic through the constructs they use and the grid shows how those constructs "
    "relate to the elements they were asked about while the map lays them out ");

std::vector<fw::Ref<tv::FTStyleRun>> makeRuns(const fw::Ref<tv::HeadlessTextControl>& control, int count) {
    std::vector<fw::Ref<tv::FTStyleRun>> runs;
    runs.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int from = (i * 37) % 100;
        auto run = fw::Ref<tv::FTStyleRun>::make(control, kWords.mid(from, 60 + (i * 13) % 60), true);
        run->setFontSize(10 + i % 5);
        run->bold = i % 3 == 1;
        run->italic = i % 3 == 2;
        runs.push_back(run);
    }
    return runs;
}

void BM_RunLineBreaking(benchmark::State& state) {
    tavrobench::ensureApplication();
    CountingMetrics counting;
    const fw::ScopedTextMetrics use(counting);
    auto control = tv::HeadlessTextControl::make();
    const auto runs = makeRuns(control, 2000 * 4);   // four runs a paragraph
    constexpr std::int64_t kWidth = 468;
    double breakSeconds = 0, onceSeconds = 0;
    std::int64_t lines = 0, calls = 0;
    for (auto _ : state) {
        for (const auto& r : runs)
            r->reset();
        lines = 0;
        QStringList lineTexts;
        std::vector<const tv::FTStyleRun*> lineRuns;
        const auto before = counting.widths;
        const auto t0 = Clock::now();
        double room = kWidth;
        for (const auto& r : runs) {
            std::int64_t first = 1;
            const std::int64_t L = r->getLength();
            while (first <= L) {
                const double rest = r->getWidth(first, L, 1.0, 0);
                if (rest <= room) {
                    room -= rest;
                    lineTexts << r->getText(first, L);
                    lineRuns.push_back(r.get());
                    break;
                }
                const std::int64_t end = std::min(r->seekEndPosition(first, std::int64_t(room)), L);
                lineTexts << r->getText(first, end);
                lineRuns.push_back(r.get());
                ++lines;
                room = kWidth;
                first = end + 1;
            }
        }
        const auto t1 = Clock::now();
        calls = counting.widths - before;
        // The floor: each piece of each line measured once.
        for (size_t i = 0; i < size_t(lineTexts.size()); ++i) {
            fw::TextFont f{lineRuns[i]->font(), double(lineRuns[i]->fontSize()), lineRuns[i]->bold,
                           lineRuns[i]->italic};
            benchmark::DoNotOptimize(counting.qt.width(f, lineTexts[qsizetype(i)]));
        }
        const auto t2 = Clock::now();
        breakSeconds += std::chrono::duration<double>(t1 - t0).count();
        onceSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["lines"] = double(lines);
    state.counters["calls_per_line"] = lines > 0 ? double(calls) / double(lines) : 0;
    state.counters["x_once"] = onceSeconds > 0 ? breakSeconds / onceSeconds : 0;
    state.counters["ms"] = 1000 * breakSeconds / double(state.iterations());
}

// Each run painted whole (one piece) or cut into pieces on lines one below
// the other, as a paragraph's lines paint a run they share.
double paintRuns(const std::vector<fw::Ref<tv::FTStyleRun>>& runs, QImage& image, int pieces) {
    const auto t0 = Clock::now();
    fw::Graphics g(&image);
    int i = 0;
    for (const auto& r : runs) {
        const int x = (i % 8) * 120, y = 20 + (i / 8 % 40) * 24;
        if (pieces <= 1) {
            r->drawForeground(g, 0, x, y, 0, 1000, 0, 0, false, 1);
        } else {
            const std::int64_t length = r->getLength();
            for (int k = 0; k < pieces; ++k) {
                r->setPaintRange(1 + length * k / pieces, length * (k + 1) / pieces);
                r->drawForeground(g, 0, x, y + 8 * k, 0, 1000, 0, 0, false, 1);
            }
            r->setPaintRange(0, 0);
        }
        ++i;
    }
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_RunPaint(benchmark::State& state) {
    tavrobench::ensureApplication();
    const bool shadowed = state.range(0) >= 1;
    const int pieces = state.range(0) == 2 ? 3 : 1;
    auto control = tv::HeadlessTextControl::make();
    auto plain = makeRuns(control, 10000);
    auto runs = makeRuns(control, 10000);
    auto paragraph = control->getDoc()->getParagraph(0);
    for (const auto& r : runs) {
        paragraph->addObjectFast(r);
        if (shadowed)
            r->ChangeShadow(true, fw::rgb(0, 0, 0), 2, 3, 40, 45, 0);
    }
    for (const auto& r : plain)
        paragraph->addObjectFast(r);
    paragraph->updatePositions(true);
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    paintRuns(runs, image, pieces);   // the first paint makes the shadow pictures
    paintRuns(plain, image, pieces);
    double seconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        const double s = paintRuns(runs, image, pieces);
        plainSeconds += paintRuns(plain, image, pieces);
        seconds += s;
        state.SetIterationTime(s);
    }
    if (shadowed)
        state.counters["x_plain"] = plainSeconds > 0 ? seconds / plainSeconds : 0;
    state.counters["ms"] = 1000 * seconds / double(state.iterations());
}

} // namespace

BENCHMARK(BM_RunLineBreaking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunPaint)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
