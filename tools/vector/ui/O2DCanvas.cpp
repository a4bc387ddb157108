// The vector picture viewer's canvas: painting, grid, box, log output.
#include "tools/vector/ui/O2DCanvas.h"

#include "framework/core/Graphics.h"
#include "text/LogStream.h"
#include "tools/vector/O2DBounds.h"
#include "tools/vector/O2DRaw.h"
#include "tools/vector/O2DSVG.h"
#include "util/GeneralUAlerts.h"

namespace tv {

// Paints the picture with its optional grid and box, and keeps the scroll origin in step with the
// pixels on screen. Scrolling moves what is already drawn and records the new origin, which the
// next paint uses to place the picture. The grid and box switches and the test pictures repaint
// the canvas instead, while a direct write to one of the public fields changes nothing on screen
// until something else causes a paint.
O2DCanvas::O2DCanvas(QWidget* parent, const QString& name, int index) : fw::Canvas(parent, name, index) {}

void O2DCanvas::Event_Paint(fw::Graphics& g, const QRegion&) {
    g.drawLine(0, 0, width(), 0);
    if (mGrid)
        DrawGrid(g, width(), height());
    if (mBounds)
        DrawBounds(g);
    // The origin is subtracted: with oriX = 30 the picture is drawn at -30, which brings its point
    // x = 30 to the left edge.
    if (itsO2D)
        g.drawObject(*itsO2D, -double(oriX), -double(oriY));
}

void O2DCanvas::DrawGrid(fw::Graphics& g, int w, int h) {
    for (int x = 0; x < w; x += 10) {
        g.setForeColor(x % 100 == 0 ? QColor(0, 0, 0) : QColor(136, 136, 136));
        g.drawLine(x, 0, x, h);
    }
    for (int y = 0; y < h; y += 10) {
        g.setForeColor(y % 100 == 0 ? QColor(0, 0, 0) : QColor(136, 136, 137));
        g.drawLine(0, y, w, y);
    }
}

void O2DCanvas::DrawBounds(fw::Graphics& g) {
    O2DBounds box(itsO2D, 0);
    box.Convert();
    // A picture that draws nothing has no box to show.
    if (!box.HasBox())
        return;
    g.setForeColor(QColor(0, 255, 0));
    g.drawLine(box.mLeft, box.mTop, box.mRight, box.mTop);
    g.drawLine(box.mLeft, box.mTop, box.mLeft, box.mBottom);
    g.drawLine(box.mLeft, box.mBottom, box.mRight, box.mBottom);
    g.drawLine(box.mRight, box.mTop, box.mRight, box.mBottom);
}

void O2DCanvas::ScrollByX(std::int64_t dx) {
    scroll(int(-dx), 0);
    oriX += dx;
}

void O2DCanvas::ScrollByY(std::int64_t dy) {
    scroll(0, int(-dy));
    oriY += dy;
}

void O2DCanvas::ScrollToX(std::int64_t x) {
    const std::int64_t old = oriX;
    oriX = x;
    // Pixels move against the origin: going from 10 to 50 scrolls by -40, the same as
    // ScrollByX(40).
    scroll(int(old - x), 0);
}

void O2DCanvas::ScrollToY(std::int64_t y) {
    const std::int64_t old = oriY;
    oriY = y;
    scroll(0, int(old - y));
}

void O2DCanvas::SetGrid(bool on) {
    mGrid = on;
    refreshNow();
}

void O2DCanvas::SetBounds(bool on) {
    mBounds = on;
    refreshNow();
}

void O2DCanvas::DoSVG() {
    O2DSVG svg(itsO2D);
    LogStream& log = GeneralU::Log();
    log.Flushln(svg.OutStr(), true);
}

void O2DCanvas::DoDump() {
    O2DRaw dump(itsO2D);
    LogStream& log = GeneralU::Log();
    log.Flushln(dump.Str(), true);
}

void O2DCanvas::DoTest(std::int64_t n) {
    std::shared_ptr<fw::Object2D> picture;
    switch (n) {
    case 1: picture = MakeO2D1(); break;
    case 2: picture = MakeO2D2(); break;
    case 3: picture = MakeO2D3(); break;
    case 4: picture = MakeO2D4(); break;
    case 5: picture = MakeO2D5(); break;
    default: break;
    }
    // A number outside 1 to 5 leaves the current picture in place; without this test it would be
    // replaced by null.
    if (n >= 1 && n <= 5)
        itsO2D = picture;
    refreshNow();
}

} // namespace tv
