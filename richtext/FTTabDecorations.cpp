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

namespace tv {

namespace {
bool isCode(const FTTabStop& stop, const char* code) {
    return fw::sameText(stop.getSubType(), QLatin1String(code));
}
const fw::Color kNone = fw::Color::fromValue(0xFFFFFFFF);
} // namespace

void FTTabStops::ensureCaches() {
    if (cached_)
        return;
    tabstops_.clear();
    bars_.clear();
    rules_.clear();
    boxes_.clear();
    hasBoxBackGround_ = false;
    for (const auto& stop : *ts_) {
        if (!stop->isBar())
            tabstops_.push_back(stop);
        else if (stop->getSubType().isEmpty())
            bars_.push_back(stop);
        else if (isCode(*stop, "rl") || isCode(*stop, "rr"))
            rules_.push_back(stop);
        else if (isCode(*stop, "bl"))
            boxes_.push_back(stop);
        else if (isCode(*stop, "br")) {
            boxes_.push_back(stop);
            if (stop->getBackColor() != kNone)
                hasBoxBackGround_ = true;
        }
    }
    cached_ = true;
    hasDecoration_ = !bars_.empty() || !rules_.empty() || !boxes_.empty();
}

bool FTTabStops::hasDecorations() {
    ensureCaches();
    return hasDecoration_;
}

bool FTTabStops::hasBackground() {
    ensureCaches();
    return hasBoxBackGround_;
}

double FTTabStops::drawingX(const FTTabStop& stop, double x0, double leftMargin, double scale) {
    return std::round(x0 + FTUtilities::getScaledLength(stop.getPosition() - leftMargin, scale, 72));
}

void FTTabStops::drawBars(fw::Graphics& g, double x0, double leftMargin, double top, double bottom, double scale) {
    g.setPenSize(1);
    for (const auto& stop : bars_) {
        const double x = drawingX(*stop, x0, leftMargin, scale);
        g.setDrawingColor(stop->getColor().toQColor());
        g.drawLine(x, top, x, bottom);
    }
}

void FTTabStops::drawEdges(fw::Graphics& g, const StopList& stops, const char* begin, const char* end, double x0,
                           double leftMargin, double y, double scale) {
    g.setPenSize(1);
    double left = std::trunc(x0);
    for (const auto& stop : stops) {
        const double x = drawingX(*stop, x0, leftMargin, scale);
        if (isCode(*stop, begin)) {
            left = x;
        } else if (isCode(*stop, end)) {
            g.setDrawingColor(stop->getColor().toQColor());
            g.drawLine(left, y, x, y);
            left = x;
        }
    }
}

void FTTabStops::drawRules(fw::Graphics& g, const FTLine& line, double x0, double leftMargin, double scale) {
    drawEdges(g, rules_, "rl", "rr", x0, leftMargin, std::round(line.getMidLine(1)), scale);
}

void FTTabStops::drawBoxRule(fw::Graphics& g, double x0, double leftMargin, double y, double scale) {
    drawEdges(g, boxes_, "bl", "br", x0, leftMargin, y, scale);
}

void FTTabStops::drawBoxBars(fw::Graphics& g, double x0, double leftMargin, double top, double bottom,
                             double scale) {
    g.setPenSize(1);
    double left = std::trunc(x0);
    for (const auto& stop : boxes_) {
        const double x = drawingX(*stop, x0, leftMargin, scale);
        if (isCode(*stop, "bl")) {
            left = x;
        } else if (isCode(*stop, "br")) {
            g.setDrawingColor(stop->getColor().toQColor());
            g.drawLine(left, top, left, bottom);
            g.drawLine(x, top, x, bottom);
            left = x;
        }
    }
}

void FTTabStops::drawBoxBackgrounds(fw::Graphics& g, double x0, double leftMargin, double top, double height,
                                    double scale) {
    double left = std::trunc(x0);
    for (const auto& stop : boxes_) {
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

} // namespace tv
