// The document window's ruler, 2,000 pixels wide, over a paragraph of 200
// tab stops of every kind.
//
// BM_RulerPaint  DoPaint into a picture, beside the same lines, fills and
//                labels drawn straight with fw::Graphics (recorded from one
//                DoPaint and replayed). paint_ms, reference_ms, x_reference
//                (DoPaint over the replay). Target: x_reference at most 1.5.
// BM_RulerHover  1,000 pointer moves across the ruler (DoMouseMove: the hit
//                test, the repaint request when the hit changes, the value
//                tooltip). hover_ms per move. Target: under 0.1 ms.
#include <chrono>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/BenchApplication.h"
#include "document/FDocument.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/cTabRule.h"
#include "framework/core/Graphics.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStops.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds, fractions included, on a clock that never steps back; the counters below are in
// the same unit.
double since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

constexpr int kWidth = 2000;
constexpr int kStops = 200;

// A surface that keeps what is drawn on it as calls to replay on another.
class Recorder : public fw::Graphics {
public:
    // The base still gets a real painter, because colour, pen and font setters are not overridden:
    // the base holds that state and keep() reads it back. The overridden calls paint nothing
    // themselves, they only add to calls.
    explicit Recorder(QPainter* p) : fw::Graphics(p, kWidth, tv::cTabRule::kHeight) {}
    std::vector<std::function<void(fw::Graphics&)>> calls;

    void drawLine(double x1, double y1, double x2, double y2) override {
        keep([=](fw::Graphics& g) { g.drawLine(x1, y1, x2, y2); });
    }
    void fillRect(double x, double y, double w, double h) override {
        keep([=](fw::Graphics& g) { g.fillRect(x, y, w, h); });
    }
    void fillOval(double x, double y, double w, double h) override {
        keep([=](fw::Graphics& g) { g.fillOval(x, y, w, h); });
    }
    // The [=] capture copies the path itself, not the reference, so the entry stays valid after
    // the caller's path is gone.
    void fillPath(const QPainterPath& path) override {
        keep([=](fw::Graphics& g) { g.fillPath(path); });
    }
    // The last argument is not kept; the replay uses the three-argument form.
    void drawText(const QString& text, double x, double baseline, double) override {
        keep([=](fw::Graphics& g) { g.drawText(text, x, baseline); });
    }

private:
    // With the colour, pen and font the call was made with.
    void keep(std::function<void(fw::Graphics&)> draw) {
        // Read now rather than at replay, since the caller may change colour or font before its
        // next call. The closure holds only copies and no pointer to the recorder, so it can run
        // after the recorder is destroyed. Each replayed call therefore also pays for four
        // setters.
        const QColor color = drawingColor();
        const int pen = penWidth();
        const QString font = textSettings().name;
        const double size = textSize();
        calls.push_back([=](fw::Graphics& g) {
            g.setForeColor(color);
            g.setPenSize(pen);
            g.setTextFont(font);
            g.setTextSize(size);
            draw(g);
        });
    }
};

// window must be declared before rule, whose initialiser calls into it. style is a member so that
// the object whose raw pointer goes to TabUpdate outlives the constructor.
struct Ruler {
    std::unique_ptr<tv::FWindow> window = std::make_unique<tv::FWindow>();
    tv::cTabRule* rule = window->TabRule();
    fw::Ref<tv::FTParagraphStyle> style;

    Ruler() {
        window->setContentSize(kWidth, 804);
        rule->setUse(true);
        const auto doc = window->ftc()->getDoc();
        doc->setPageWidth(27.5);
        doc->setLeftMargin(1);
        doc->setRightMargin(1);
        window->ftc()->xDisplayAlignmentOffset = 0;
        rule->Update(true);
        style = fw::Ref<tv::FTParagraphStyle>::make(window->ftc()->link());
        auto stops = fw::Ref<tv::FTTabStops>::make(window->ftc()->link());
        const char* subs[] = {"", "rl", "rr", "bl", "br"};
        for (int i = 0; i < kStops; ++i) {
            // Kinds cycle 1 to 5, 40 stops each. Kind 5 falls on i = 4, 9, 14, 19, 24, where i / 5
            // gives 0 to 4, so it takes each entry of subs in turn. Positions run from 0.125 to
            // 0.125 * 200 = 25, within the 27.5 - 1 - 1 = 25.5 between the page margins.
            const std::int64_t kind = 1 + i % 5;
            stops->add(kind, 0.125 * (i + 1), kind == 5 ? QString::fromLatin1(subs[(i / 5) % 5]) : QStringLiteral("."), 0);
        }
        style->setTabStops(stops, true);
        style->setLeftMargin(0.5);
        style->setFirstIndent(0.25);
        style->setRightMargin(0.5);
        rule->TabUpdate(QStringLiteral("f"), style.get());
    }
};

void BM_RulerPaint(benchmark::State& state) {
    tavrobench::ensureApplication();
    Ruler r;
    QImage picture(kWidth, tv::cTabRule::kHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<std::function<void(fw::Graphics&)>> recorded;
    {
        // The block ends this painter before the loop opens another on the same image; Qt allows
        // one active painter per device.
        QPainter p(&picture);
        Recorder rec(&p);
        r.rule->DoPaint(rec);
        recorded = std::move(rec.calls);
    }
    double paint = 0, reference = 0;
    constexpr int kRounds = 20;
    for (auto _ : state) {
        // Paint and replay alternate, so a change in machine load falls on both. Each clock starts
        // after its painter is built, leaving that set-up out.
        for (int i = 0; i < kRounds; ++i) {
            {
                QPainter p(&picture);
                fw::Graphics g(&p, kWidth, tv::cTabRule::kHeight);
                const auto t0 = Clock::now();
                r.rule->DoPaint(g);
                paint += since(t0);
            }
            {
                QPainter p(&picture);
                fw::Graphics g(&p, kWidth, tv::cTabRule::kHeight);
                const auto t0 = Clock::now();
                for (const auto& call : recorded)
                    call(g);
                reference += since(t0);
            }
        }
    }
    const double n = double(state.iterations()) * kRounds;
    state.counters["paint_ms"] = paint / n;
    state.counters["reference_ms"] = reference / n;
    state.counters["x_reference"] = reference > 0 ? paint / reference : 0;
    state.counters["calls"] = double(recorded.size());
}

void BM_RulerHover(benchmark::State& state) {
    tavrobench::ensureApplication();
    Ruler r;
    double total = 0;
    std::int64_t moves = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // x goes from 40 in steps of 2 up to 1958 at i = 959, then wraps to 40 at i = 960, so the
        // pointer stays off both ends of the ruler.
        for (int i = 0; i < 1000; ++i)
            r.rule->DoMouseMove(40 + (i * 2) % (kWidth - 80), 9);
        total += since(t0);
        moves += 1000;
    }
    state.counters["hover_ms"] = moves > 0 ? total / double(moves) : 0;
}

} // namespace

// Five iterations of 20 rounds give 100 paints and 100 replays. The time the library reports
// covers both, so the counters carry the separate figures.
BENCHMARK(BM_RulerPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RulerHover)->Unit(benchmark::kMillisecond)->Iterations(5);
