// Painting a net must keep up with the screen. The benchmark paints a
// generated net of 2,000 labelled nodes and 3,000 links (arrows, dashed and
// double links) offscreen into an image, and reports
//   x_plain  its time over the time of painting the same 2,000 rectangles
//            and 3,000 lines with QPainter alone, measured in the same run
//            (the floor any net painting stands on);
//   x_same   its time over the time of QPainter alone drawing the very
//            shapes the net draws there (recorded once from one paint of
//            the net: lines and dashes, outlines, fills, ovals, heads and
//            labels, one plain call each, text by QPainter::drawText).
// Target: the net paints in under 16 ms (one frame).
//
// x_plain's reference leaves out most of what the net draws: no label text,
// no heads (filled figures), no decorations, no ovals or rounded frames, a
// dashed or double link drawn as one solid line; but it draws every node and
// link of the whole net however little of it the window shows. x_same draws
// the same shapes as the net, so it is the fair floor; x_plain stays the
// figure tracked from run to run.
//
// Where the window's time goes beside the plain one (perf, Qt without its
// own symbols): both spend most of it in the raster engine's drawLines
// (antialiased one-pixel lines): counted at QPainter, one paint of the window
// hands the engine 13,851 lines in 1,636 calls, the plain one 3,000 in
// 3,000, for about the same length within the window (358,000 and 381,000
// pixels). Before, every dash of a link that met the window was made,
// rounded and tested against the window; now those that fall outside it are
// walked over and dropped (Graphics::lineArea), which took x_plain from
// about 1.95 to about 1.65 at the same load.
//
// Callgrind, one window paint after the first (instructions; the first
// paint also shapes the labels), BM_NetPaintWindow: the net about 145.4
// million, the same shapes drawn plainly 141.3 (1.03; it was 154.0 and 1.09).
// Function by function, the two sides share QRasterPaintEngine::drawLines
// (122.2 million on each: 14,000 antialiased dashes and lines), ellipses (4.0
// each), filled heads (fillPath 2.7 and 2.5), glyphs (2.4 each: the net draws
// them from the shapes it keeps, the plain side shapes the text again in
// drawText at 6.9 in all) and rectangles (0.6 and 2.6: the net fills whole
// pixels directly). What is left is the net's own: the walk over the dashes
// of a dashed link from its start to the window (3.4 million; about 72,000
// steps, 12,000 dashes kept), rounding to whole pixels (1.6), batching and
// thinning lines (1.0), the figures of heads and decorations, made and
// tested against the window (about 1.5 together), and the walk over the nodes
// and links that finds what is seen (about 1). Before, each dash, head point
// and decoration stroke was appended to a list as a list of its own (about
// 21,000 allocations a paint, 4 million instructions with the appends), each
// coordinate was rounded by a call into the maths library (57,000 calls),
// and each batch of lines worked out the painter's combined transform three
// times to find the area lines can mark (0.9): now figures and dashes are
// made in plain vectors and handed over once, rounding is inline, the area
// is kept by the drawing while the engine, device and transform stand, and a
// line wholly inside the area is taken without dividing.
//
// Wall time does not follow the instructions: perf (cpu-clock samples, the
// VM has no hardware counters) gives the net side about 1.15 to 1.25 times
// the samples of the plain side at a load of 6 to 9. About half of the
// difference is the net's own code above (lower in instructions per cycle
// than Qt's span loops: the dash walk is one chain of dependent additions,
// and the node and link walks reach into 5,000 objects). The other half
// lands on one instruction inside Qt, the load of the destination pixel in
// the span blend, which takes about 1.3 to 1.6 times the samples on the net
// side for the same pixels: callgrind with a 1 MB last-level cache (the size
// of this machine's L2 and of the 500 × 500 picture) counts the same misses
// there on both sides, and leaving the 1,250 links outside the window
// unread, or painting the background as the plain side does, did not move
// it, so it is not the net's own data pushing the picture out of the cache
// in any way the simulation shows. The net misses the instruction cache
// about 240,000 times a paint, the same shapes drawn plainly 380,000, the
// plain floor a few hundred. Filling the heads in batches between
// lines that come near them (the same pixels) was tried: a line or a head's
// own decoration comes near a waiting head so often that a batch held under
// two heads, and the tests cost more than the misses saved. Drawing all lines
// first and the heads after would change the pixels where one link's head
// meets another link's line, so it is not done.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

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

// The shapes one paint of the net hands its drawing (every line, outline,
// fill, head and text, as the net made them), kept so that QPainter alone
// can draw the same shapes after: the fair floor, what drawing exactly what
// the net shows costs without the net's own work (finding what is seen,
// walking dashes, making heads, keeping text shapes).
class ShapeList final : public fw::Graphics {
public:
    explicit ShapeList(QImage* image) : fw::Graphics(image) {}

    enum Kind { Lines, Outline, Fill, RoundOutline, RoundFill, OvalOutline, OvalFill, Path, Text };
    struct Shape {
        Kind kind = Lines;
        QColor colour;
        qreal pen = 1;
        QRectF box;
        qreal rx = 0, ry = 0;
        std::vector<QLineF> lines;
        QPainterPath path;
        QFont font;
        QString text;
    };
    std::vector<Shape> shapes;

    void drawLine(double x1, double y1, double x2, double y2) override { drawLines({x1, y1, x2, y2}); }
    void drawLines(const QList<double>& v) override {
        Shape& s = add(Lines);
        for (qsizetype i = 0; i + 3 < v.size(); i += 4)
            s.lines.emplace_back(v[i] + 0.5, v[i + 1] + 0.5, v[i + 2] + 0.5, v[i + 3] + 0.5);
    }
    void drawRect(double x, double y, double w, double h) override { add(Outline, x, y, w, h); }
    void fillRect(double x, double y, double w, double h) override { add(Fill, x, y, w, h); }
    void drawRoundRect(double x, double y, double w, double h, double ow, double oh) override {
        add(RoundOutline, x, y, w, h, ow / 2, oh / 2);
    }
    void fillRoundRect(double x, double y, double w, double h, double ow, double oh) override {
        add(RoundFill, x, y, w, h, ow / 2, oh / 2);
    }
    void drawOval(double x, double y, double w, double h) override { add(OvalOutline, x, y, w, h); }
    void fillOval(double x, double y, double w, double h) override { add(OvalFill, x, y, w, h); }
    void fillPath(const QPainterPath& path) override { add(Path).path = path; }
    void drawText(const QString& text, double x, double baseline, double) override {
        Shape& s = add(Text, x, baseline, 0, 0);
        s.font = font();
        s.text = text;
    }

    // Draws the shapes with plain QPainter calls, one call a shape (a
    // function of its own, so that a profile shows it apart).
    [[gnu::noinline]] static void paint(QPainter& p, const std::vector<Shape>& shapes) {
        p.setRenderHint(QPainter::Antialiasing);
        for (const Shape& s : shapes) {
            const QPen pen(s.colour, s.pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            const QRectF inside = s.box.adjusted(s.pen / 2, s.pen / 2, -s.pen / 2, -s.pen / 2);
            switch (s.kind) {
            case Lines:
                p.setPen(pen);
                p.drawLines(s.lines.data(), int(s.lines.size()));
                break;
            case Fill: p.fillRect(s.box, s.colour); break;
            case Path: p.fillPath(s.path, s.colour); break;
            case Text:
                p.setFont(s.font);
                p.setPen(s.colour);
                p.drawText(s.box.topLeft(), s.text);
                break;
            case Outline:
            case RoundOutline:
            case OvalOutline:
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                if (s.kind == Outline)
                    p.drawRect(inside);
                else if (s.kind == RoundOutline)
                    p.drawRoundedRect(inside, s.rx, s.ry);
                else
                    p.drawEllipse(inside);
                break;
            case RoundFill:
            case OvalFill:
                p.setPen(Qt::NoPen);
                p.setBrush(s.colour);
                if (s.kind == RoundFill)
                    p.drawRoundedRect(s.box, s.rx, s.ry);
                else
                    p.drawEllipse(s.box);
                break;
            }
        }
    }

private:
    Shape& add(Kind kind, double x = 0, double y = 0, double w = 0, double h = 0, double rx = 0, double ry = 0) {
        Shape& s = shapes.emplace_back();
        s.kind = kind;
        s.colour = drawingColor();
        s.pen = std::max(1, std::max(penWidth(), penHeight()));
        s.box = QRectF(x, y, w, h);
        s.rx = rx;
        s.ry = ry;
        return s;
    }
};

// Paints the net into a side × side image whose top left corner is at
// (offset, offset) of the net, each time followed by the floor: the same
// number of rectangles and lines drawn by QPainter alone into the same image
// (x_plain), and the very shapes the net draws there drawn by QPainter alone
// (x_same).
void paintAgainstPlain(benchmark::State& state, int side, int offset) {
    tavrobench::ensureApplication();
    const auto net = makeNet();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // Recorded on a picture of its own, whose painter ends with the record.
    std::vector<ShapeList::Shape> shapes;
    {
        QImage scratch(side, side, QImage::Format_ARGB32_Premultiplied);
        ShapeList record(&scratch);
        net->PaintMap(record, 1, side, side, offset, offset);
        shapes = std::move(record.shapes);
    }
    double netSeconds = 0, plainSeconds = 0, sameSeconds = 0;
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
        {
            QPainter p(&image);
            ShapeList::paint(p, shapes);
        }
        const auto t3 = Clock::now();
        netSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        sameSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["x_plain"] = plainSeconds > 0 ? netSeconds / plainSeconds : 0;
    state.counters["x_same"] = sameSeconds > 0 ? netSeconds / sameSeconds : 0;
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
