// Painting a net must keep up with the screen. The benchmark paints a
// generated net of 2,000 labelled nodes and 3,000 links (arrows, dashed and
// double links) offscreen into an image, and reports
//   x_plain  its time over the time of painting the same 2,000 rectangles
//            and 3,000 lines with QPainter alone, measured in the same run
//            (the floor any net painting stands on).
// Target: the net paints in under 16 ms (one frame).
//
// Where the window's time goes beside the plain one (perf, Qt without its
// own symbols): both spend most of it in the raster engine's drawLines
// (antialiased one-pixel lines), the net's 1.2 times the plain one's, for
// it draws more lines: a dashed link is one short line per dash seen (the
// plain one draws every link as one line), a double link two, heads and
// decorations a few more, and heads are filled paths. Counted at QPainter,
// one paint of the window hands the engine 13,851 lines in 1,636 calls, the
// plain one 3,000 in 3,000, for about the same length within the window
// (358,000 and 381,000 pixels): the difference is the engine's setting up
// of every line, not the pixels it blends. Outside the engine
// the net's own work is nearly half the plain time: the arrow heads'
// paths, node ovals, label text, and walking the dashes of long links.
// Before, every dash of a link that met the window was made, rounded and
// tested against the window; now those that fall outside it are walked
// over and dropped (Graphics::lineArea), which took x_plain from about 1.95
// to about 1.65 at the same load.
//
// Later (callgrind, one window paint after the first; perf at load 12):
// the net costs about 168 million instructions, the plain one 140 (1.20;
// 1.25 before the dash walk learnt to stop once the rest of a link lies
// beyond the window, line segments were kept in one buffer, a pen was made
// once per colour and heads were filled from their corners directly), while
// the wall ratio is about 1.57. Qt's drawing of the net's lines takes about
// as long as the plain one's (1.07 times); the rest of the difference is
// what the plain one does not draw: arrow heads (a filled path each, about a
// tenth of the net's time), decorations (7%), labels (6%, shaped again in
// every paint) and node shapes, and the walk over the dashes of long links
// (5%). The net also misses the instruction cache far more often (about
// twenty times the plain one's misses): each link goes from the line
// stroker to the path filler and back. Drawing all lines first and the
// heads after would change the pixels where one link's head meets another
// link's line, so it is not done.
#include <chrono>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/BenchApplication.h"
#include "framework/core/Graphics.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"

namespace {

constexpr int kNodes = 2000, kLinks = 3000, kSide = 2000;

fw::Ref<tv::Map> makeNet() {
    tv::MapU::Init();
    auto net = tv::Map::New();
    net->AddDefaults();
    net->AddLinkStyle(QStringLiteral("Dashed"), 1, 4, 0, 0, 2, 22, fw::Color(), fw::Color(), fw::Color(), fw::Color());
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % std::uint32_t(n));
    };
    for (int i = 0; i < kNodes; ++i)
        net->AddNode(next(4), next(kSide), next(kSide), QStringLiteral("Node %1").arg(i));
    for (int i = 0; i < kLinks; ++i) {
        const auto& a = net->Nodes[next(kNodes)];
        const auto& b = net->Nodes[next(kNodes)];
        net->AddLink(a, b, next(net->LinkStyles.count()), i % 10 == 0 ? 0 : -1, 0, QString());
    }
    return net;
}

// Paints the net into a side × side image whose top left corner is at
// (offset, offset) of the net, each time followed by the floor: the same
// number of rectangles and lines drawn by QPainter alone into the same image.
void paintAgainstPlain(benchmark::State& state, int side, int offset) {
    tavrobench::ensureApplication();
    const auto net = makeNet();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    double netSeconds = 0, plainSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            fw::Graphics g(&image);
            net->PaintMap(g, 1, side, side, offset, offset);
        }
        const auto t1 = Clock::now();
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.translate(-offset, -offset);
            for (const auto& n : net->Nodes) {
                p.fillRect(QRectF(n->left, n->top, n->width, n->height), Qt::white);
                p.drawRect(QRectF(n->left, n->top, n->width, n->height));
            }
            for (const auto& l : net->Links)
                p.drawLine(QPointF(l->startX, l->startY), QPointF(l->endX, l->endY));
        }
        const auto t2 = Clock::now();
        netSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["x_plain"] = plainSeconds > 0 ? netSeconds / plainSeconds : 0;
    state.counters["ms"] = 1000 * netSeconds / double(state.iterations());
}

void BM_NetPaint(benchmark::State& state) { paintAgainstPlain(state, kSide, 0); }

// The net window scrolled into the middle of the net: a 500 × 500 window onto
// it, beside plain QPainter drawing every rectangle and line into the same
// window (what painting without regard to the window costs).
void BM_NetPaintWindow(benchmark::State& state) { paintAgainstPlain(state, 500, 750); }

} // namespace

BENCHMARK(BM_NetPaint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetPaintWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
