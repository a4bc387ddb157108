// The decorations that bar stops stand for: bars (empty sub-type), rules
// ("rl" … "rr") through the middle of each text-less line, and boxes ("bl" …
// "br") with sides, top and bottom edges and an optional fill. The stops are
// sorted by role once per change of the list and kept in its caches; the
// drawing walks only its own cache and allocates nothing.
#include <cmath>

#include "framework/core/Graphics.h"
#include "framework/core/Text.h"
#include "richtext/FTLine.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/FTUtilities.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

namespace {
bool isCode(const FTTabStop& stop, const char* code) {
    return fw::sameText(stop.getSubType(), QLatin1String(code));
}
const fw::Color kNone = fw::Color::fromValue(0xFFFFFFFF);

// Walks the begin and end stops of the list in their order: `edge`(from,
// to, end stop) for each end, from the place of the begin before it (or
// `from` for the first), each stop placed by `placeOf`.
template <class Stops, class Place, class Edge>
void forEachEdge(const Stops& stops, const char* begin, const char* end, double from, Place placeOf, Edge edge) {
    for (const auto& stop : stops) {
        const double x = placeOf(*stop);
        if (isCode(*stop, begin)) {
            from = x;
        } else if (isCode(*stop, end)) {
            edge(from, x, *stop);
            from = x;
        }
    }
}
} // namespace

void FTTabStops::ensureCaches() {
    if (cached_)
        return;
    decorations_.reset();
    for (const auto& stop : stopList()) {
        if (!stop->isBar())
            continue;
        if (!decorations_)
            decorations_ = std::make_unique<Decorations>();
        auto& d = *decorations_;
        if (stop->getSubType().isEmpty())
            d.bars.push_back(stop);
        else if (isCode(*stop, "rl") || isCode(*stop, "rr"))
            d.rules.push_back(stop);
        else if (isCode(*stop, "bl"))
            d.boxes.push_back(stop);
        else if (isCode(*stop, "br")) {
            d.boxes.push_back(stop);
            if (stop->getBackColor() != kNone)
                d.hasBoxBackGround = true;
        }
    }
    // A bar stop of no known code decorates nothing.
    if (decorations_ && decorations_->bars.empty() && decorations_->rules.empty() && decorations_->boxes.empty())
        decorations_.reset();
    cached_ = true;
}

const FTTabStops::Decorations& FTTabStops::decorations() const {
    static const Decorations none;
    return decorations_ ? *decorations_ : none;
}

bool FTTabStops::hasDecorations() {
    ensureCaches();
    return decorations_ != nullptr;
}

bool FTTabStops::hasBackground() {
    ensureCaches();
    return decorations().hasBoxBackGround;
}

double FTTabStops::drawingX(const FTTabStop& stop, double x0, double leftMargin, double scale) {
    return std::round(x0 + FTUtilities::getScaledLength(stop.getPosition() - leftMargin, scale, 72));
}

void FTTabStops::drawBars(fw::Graphics& g, double x0, double leftMargin, double top, double bottom, double scale) {
    g.setPenSize(1);
    for (const auto& stop : decorations().bars) {
        const double x = drawingX(*stop, x0, leftMargin, scale);
        g.setDrawingColor(stop->getColor().toQColor());
        g.drawLine(x, top, x, bottom);
    }
}

void FTTabStops::drawEdges(fw::Graphics& g, const StopList& stops, const char* begin, const char* end, double x0,
                           double leftMargin, double y, double scale) {
    g.setPenSize(1);
    forEachEdge(
        stops, begin, end, std::trunc(x0), [&](const FTTabStop& stop) { return drawingX(stop, x0, leftMargin, scale); },
        [&](double left, double x, const FTTabStop& stop) {
            g.setDrawingColor(stop.getColor().toQColor());
            g.drawLine(left, y, x, y);
        });
}

void FTTabStops::drawRules(fw::Graphics& g, const FTLine& line, double x0, double leftMargin, double scale) {
    drawEdges(g, decorations().rules, "rl", "rr", x0, leftMargin, std::round(line.getMidLine(1)), scale);
}

void FTTabStops::drawBoxRule(fw::Graphics& g, double x0, double leftMargin, double y, double scale) {
    drawEdges(g, decorations().boxes, "bl", "br", x0, leftMargin, y, scale);
}

void FTTabStops::drawBoxBars(fw::Graphics& g, double x0, double leftMargin, double top, double bottom,
                             double scale) {
    g.setPenSize(1);
    forEachEdge(
        decorations().boxes, "bl", "br", std::trunc(x0),
        [&](const FTTabStop& stop) { return drawingX(stop, x0, leftMargin, scale); },
        [&](double left, double x, const FTTabStop& stop) {
            g.setDrawingColor(stop.getColor().toQColor());
            g.drawLine(left, top, left, bottom);
            g.drawLine(x, top, x, bottom);
        });
}

void FTTabStops::drawBoxBackgrounds(fw::Graphics& g, double x0, double leftMargin, double top, double height,
                                    double scale) {
    double left = std::trunc(x0);
    for (const auto& stop : decorations().boxes) {
        const double x = drawingX(*stop, x0, leftMargin, scale);
        if (isCode(*stop, "bl")) {
            left = x;
        } else if (isCode(*stop, "br")) {
            const fw::Color fill = stop->getBackColor();
            if (fill != kNone) {
                g.setDrawingColor(fill.toQColor());
                g.fillRect(left, top, x - left, height);
                left = x;
            }
        }
    }
}

void FTTabStops::encodeDrawnRTF(RTFWriter& writer, const std::vector<ComposedLine>& lines, double leftMargin) {
    ensureCaches();
    if (!decorations_ || lines.empty())
        return;
    const Decorations& d = decorations();
    double height = 0;
    for (const auto& line : lines)
        height += line.height;
    // As drawn: a bar from the top of the first line to the bottom of the
    // last, through a box's border; a rule through the middle of each line
    // without text (the middle before its spacing, where the screen draws
    // it), from its begin (or the paragraph's margin) to its end.
    const double edge = d.boxes.empty() ? 0 : RTFWriter::kBoxBorderInches;
    for (const auto& bar : d.bars)
        writer.addParagraphLine(bar->getPosition(), -edge, bar->getPosition(), height / 72 + edge, bar->getColor());
    double top = 0;
    for (const auto& line : lines) {
        if (line.textless) {
            const double y = (top + line.middle) / 72;
            forEachEdge(
                d.rules, "rl", "rr", leftMargin, [](const FTTabStop& stop) { return stop.getPosition(); },
                [&](double left, double x, const FTTabStop& stop) {
                    writer.addParagraphLine(left, y, x, y, stop.getColor());
                });
        }
        top += line.height;
    }
}

} // namespace tv
