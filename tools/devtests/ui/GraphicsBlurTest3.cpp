// Test 3 of the graphics window and its two variants: the blur shown step by
// step through a faded copy (test 3), a grey-masked copy (3x) and a copy
// faded for each draw (3y).
#include <QStringList>

#include "framework/core/Graphics.h"
#include "framework/core/Numbers.h"
#include "framework/core/Timer.h"
#include "text/LogStream.h"
#include "tools/devtests/ui/GraphicsTesting.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// The framed word at (10, 10): the picture every variant starts from.
std::unique_ptr<TestPicture> framedWord(fw::Graphics& g, int width, const QString& word) {
    auto text = std::make_unique<TestPicture>(width, 50);
    fw::Graphics& t = text->graphics();
    t.setTextFont(QStringLiteral("Arial"));
    t.setTextSize(36);
    t.setBold(true);
    t.drawRect(0, 0, t.width(), t.height());
    t.drawText(word, 4, 36);
    text->drawOn(g, 10, 10);
    return text;
}

// Runs the four steps of every pass from N down to 1, two steps to a row
// of the canvas; `step` draws at (x, y) and moves x on by its columns.
void blurPasses(std::int64_t N, const std::function<void(double dx, double dy, int& x, int y)>& step,
            const std::function<void()>& passDone = {}) {
    int x = 10, y = 60;
    for (std::int64_t n = N; n >= 1; --n) {
        const double d = double(n);
        const std::pair<double, double> offsets[] = {{-d, -d}, {-d, d}, {d, d}, {d, -d}};
        for (int k = 0; k < 4; ++k) {
            step(offsets[k].first, offsets[k].second, x, y);
            if (k == 1 || k == 3) {
                x = 10;
                y += 60;
            }
        }
        if (passDone)
            passDone();
    }
}

} // namespace

void GraphicsTesting::DoTest3(fw::Graphics& g) {
    const std::int64_t N = Passes();
    const auto text = framedWord(g, 95, QStringLiteral("Hing"));
    const int w = text->width(), h = text->height();
    TestPicture shifted(w, h), accumulated(w, h), faded(w, h);
    fw::Graphics& sg = shifted.graphics();
    fw::Graphics& ag = accumulated.graphics();
    fw::Graphics& fg = faded.graphics();
    text->drawOn(sg, 0, 0);
    fg.setTransparency(50);
    QStringList lines;
    blurPasses(
        N,
        [&](double dx, double dy, int& x, int y) {
            fg.clearRect(0, 0, w, h);
            shifted.drawOn(fg, 0, 0);
            faded.drawOn(g, x, y);
            x += 100;
            faded.drawOn(ag, 0, 0);
            accumulated.drawOn(g, x, y);
            x += 100;
            accumulated.drawOn(sg, dx, dy);
            shifted.drawOn(g, x, y);
            x += 100;
        },
        [&] {
            lines << fw::str(fg.transparency()) + QLatin1Char(' ') + fw::str(ag.transparency()) + QLatin1Char(' ')
                         + fw::str(sg.transparency());
        });
    // Written after the paint: the log may open its window, which a paint
    // must not do.
    if (!lines.isEmpty())
        fw::callLater(0, [lines] {
            for (const QString& line : lines)
                GeneralU::Log().Flushln(line, true);
        });
}

void GraphicsTesting::DoTest3x(fw::Graphics& g) {
    const std::int64_t N = Passes();
    const auto text = framedWord(g, 150, QStringLiteral("Testing"));
    const int w = text->width(), h = text->height();
    TestPicture shifted(w, h), masked(w, h), source(w, h, 32);
    text->drawOn(shifted.graphics(), 0, 0);
    fw::Graphics& mask = source.maskGraphics();
    mask.setForeColor(QColor(0x7F, 0x7F, 0x7F));
    mask.fillRect(0, 0, masked.width(), masked.height());
    masked.applyMask(*source.mask());
    blurPasses(N, [&](double dx, double dy, int& x, int y) {
        shifted.drawOn(masked.graphics(), 0, 0);
        masked.drawOn(g, x, y);
        x += 160;
        masked.drawOn(shifted.graphics(), dx, dy);
        shifted.drawOn(g, x, y);
        x += 160;
    });
}

void GraphicsTesting::DoTest3y(fw::Graphics& g) {
    const std::int64_t N = Passes();
    const auto text = framedWord(g, 95, QStringLiteral("Hing"));
    const int w = text->width(), h = text->height();
    TestPicture shifted(w, h), faded(w, h);
    text->drawOn(shifted.graphics(), 0, 0);
    blurPasses(N, [&](double dx, double dy, int& x, int y) {
        // The picture keeps its Graphics, so the transparency set through one
        // request holds for the draw made through the next.
        faded.graphics().setTransparency(50);
        shifted.drawOn(faded.graphics(), 0, 0);
        faded.drawOn(g, x, y);
        x += 160;
        faded.graphics().setTransparency(0);
        faded.drawOn(shifted.graphics(), dx, dy);
        shifted.drawOn(g, x, y);
        x += 160;
    });
}

} // namespace tv
