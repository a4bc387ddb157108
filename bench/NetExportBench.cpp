// Exporting a large net. A generated net of 5,000 nodes (marks, enclosures
// and a chart node among them) and 5,000 links, one run each:
//   SvgExport    Map::ExportStr("SVG") beside the same net painted through
//                QSvgGenerator (x_svg_generator; target at most 1.0)
//   PictureAt2   MakePicture at scale 2 (the vector route) beside PaintMap
//                into a painter scaled by 2 (x_paint_scaled; target at most 1.5)
//   VectorSvg    O2DSVG::OutStr of the net's vector picture beside
//                ExportStr (x_export_str; target at most 1.5)
#include <chrono>

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "bench/BenchApplication.h"
#include "bench/BenchRatio.h"
#include "framework/core/Graphics.h"
#include "net/Graph.h"
#include "net/GraphItems.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "net/NodeGraph.h"
#include "tools/vector/O2DSVG.h"

namespace {

constexpr int kNodes = 5000, kLinks = 5000, kSide = 4000;

// Builds the same net at each call, since the seed is fixed and the draws come in a fixed
// sequence. Adding, removing or moving a call of next() changes everything drawn after it, so
// figures taken before and after such a change are not comparable.
fw::Ref<tv::Map> makeNet() {
    tv::MapU::Init();
    auto net = tv::Map::New();
    net->AddDefaults();
    net->AddLinkStyle(QStringLiteral("Dashed"), 1, 4, 0, 0, 2, 22, fw::Color(), fw::Color(), fw::Color(), fw::Color());
    std::uint32_t seed = 4711;
    // A linear congruential step modulo 2^32, giving 0 to n - 1; n must be positive. The low 8
    // bits are dropped because they repeat quickly in such a generator: the lowest two alone have
    // a period of 4, which next(4) would show as a fixed cycle.
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % std::uint32_t(n));
    };
    const std::int64_t enclosure = tv::Map::FindType(net->Styles, QStringLiteral("Enclosure"), 0);
    for (int i = 0; i < kNodes; ++i) {
        const std::int64_t type = i % 50 == 0 ? enclosure : next(4);
        auto n = net->AddNode(type, next(kSide), next(kSide), QStringLiteral("Node %1").arg(i));
        // One of bits 0 to 5 is set, and a mark style's index goes in from bit 8 up: draws of 3
        // and 2 give 8 | 512 = 520.
        if (i % 7 == 0)
            n->mark = std::uint32_t(1 << next(6)) | std::uint32_t(next(int(net->MarkStyles.count())) << 8);
    }
    auto chart = fw::Ref<tv::Graph>::make(0, 0, 200, 100);
    chart->mItems = fw::Ref<tv::GraphItems>::make(net, 1, 1);
    // The second and fourth numbers after the 3 add up to 100 for every bar: bar 10 has 80 and 20,
    // bar 0 has 100 and 0.
    for (int i = 0; i < 50; ++i)
        chart->mItems->AddRectItem(3, i * 4, 100 - i * 2, 3, i * 2, QString());
    net->AddGraph(chart, 0, false);
    for (int i = 0; i < kLinks; ++i) {
        // Both ends are drawn independently, so a link may join a node to itself and a pair may be
        // linked twice.
        const auto& a = net->Nodes[next(kNodes)];
        const auto& b = net->Nodes[next(kNodes)];
        net->AddLink(a, b, next(int(net->LinkStyles.count())), i % 10 == 0 ? 0 : -1, 0, QString());
    }
    net->SurroundRectNormal();
    return net;
}

// The clock stops after f's locals are destroyed, so their cleanup counts as well. The result of f
// is dropped; callers pass theirs to DoNotOptimize to keep the work from being removed.
template <class F>
double seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void SvgExport(benchmark::State& state) {
    tavrobench::ensureApplication();
    const auto net = makeNet();
    tavrobench::againstReference(
        state, "svg_generator",
        [&] {
            return seconds([&] {
                // Destruction runs in reverse: g goes before the generator it paints on, and the
                // generator before its buffer. Keep this order of declaration.
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                QSvgGenerator generator;
                generator.setOutputDevice(&buffer);
                generator.setSize(QSize(int(net->width), int(net->height)));
                fw::Graphics g(&generator);
                net->PaintMap(g, 1, net->width, net->height, 0, 0);
            });
        },
        "export_str", [&] { return seconds([&] { benchmark::DoNotOptimize(net->ExportStr(QStringLiteral("SVG"), false)); }); });
}

void PictureAt2(benchmark::State& state) {
    tavrobench::ensureApplication();
    const auto net = makeNet();
    tavrobench::againstReference(
        state, "paint_scaled",
        [&] {
            return seconds([&] {
                QImage image(int(net->width) * 2, int(net->height) * 2, QImage::Format_ARGB32_Premultiplied);
                // A new QImage holds uninitialised pixels, so it must be filled before painting.
                image.fill(Qt::white);
                QPainter p(&image);
                // The painter does the enlarging, so PaintMap still gets scale 1 and the net's own
                // size.
                p.scale(2, 2);
                fw::Graphics g(&p, int(net->width), int(net->height));
                net->PaintMap(g, 1, net->width, net->height, 0, 0);
            });
        },
        "make_picture", [&] { return seconds([&] { benchmark::DoNotOptimize(tv::MapExport::MakePicture(*net, false, 2)); }); });
}

void VectorSvg(benchmark::State& state) {
    tavrobench::ensureApplication();
    const auto net = makeNet();
    // Made once, outside both timings: the ratio covers writing the picture as SVG, not converting
    // the net into it.
    const auto picture = net->O2D();
    tavrobench::againstReference(
        state, "export_str",
        [&] { return seconds([&] { benchmark::DoNotOptimize(net->ExportStr(QStringLiteral("SVG"), false)); }); },
        "o2d_svg", [&] {
            return seconds([&] {
                tv::O2DSVG svg(picture);
                benchmark::DoNotOptimize(svg.OutStr());
            });
        });
}

} // namespace

BENCHMARK(SvgExport)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureAt2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorSvg)->Iterations(1)->Unit(benchmark::kMillisecond);
