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
// paint also shapes the labels): the net about 152 million, the same shapes
// drawn plainly 141, the plain floor 129 (1.07 and 1.18). The net's lines in
// Qt cost about as much as the whole plain floor; the rest of the net is its
// labels (about 5 million: they are shaped once and kept by the net, then
// drawn from their glyphs, where each paint shaped them again at about 8),
// heads and decorations (about 8 each: those wholly outside the window are
// left before a path or a stroke is made), the dash walk (about 7) and node
// frames. Each of those once asked for the area lines can mark (about 800
// instructions each, thousands of times); it is now found once while the
// device and transform stand. The net misses the instruction cache about
// 440,000 times a paint, the same shapes drawn plainly 390,000 and the plain
// floor a few hundred: the misses come with drawing text, fills and lines in
// turn, which the floor never does. Filling the heads in batches between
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
