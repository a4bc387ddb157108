// Painting one node: fill, picture or chart, outline and decoration, mark,
// selection frame and text, each a step of its own so that picture and chart
// nodes supply their image. Divisions of whole numbers truncate.
#include <algorithm>
#include <cmath>

#include "framework/core/Graphics.h"
#include "net/Graph.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"
#include "net/NodeGraph.h"
#include "net/NodePicture.h"

namespace tv {

namespace {

// Paints a node straight onto a graphics context. Paint works out the position, the style and the
// mark colours, then runs the steps from back to front: fill, image, outline, marks, selection
// frame, text. The steps share the context's pen size and colour: fill, outline and marks use the
// colour Paint has just set, and several steps change the pen size and do not restore it. A new or
// moved step must therefore set what it needs itself. Special nodes leave early for a painter of
// their own.
void setColour(fw::Graphics& g, fw::Color c) { g.setDrawingColor(c.toQColor()); }

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
std::int64_t roundWhole(double v) { return std::int64_t(std::llround(v)); }

} // namespace

void Node::Paint(fw::Graphics& g, std::int64_t mode, std::int64_t xOffset, std::int64_t yOffset) {
    // From mode 2 on only selected nodes are painted; below that, all of them.
    if (!(mode < 2 || sel > 0))
        return;
    const std::int64_t x = left - xOffset, y = top - yOffset;
    // The reference is held for the whole call, as s and each step below use the style through it.
    const fw::Ref<Style> styleRef = GetStyle();
    const Style& s = *styleRef;
    // The selection shows only in modes up to 0. In mode 1 a selected node is painted like any
    // other.
    const std::int64_t selection = mode <= 0 ? sel : 0;
    if (IsSpecial()) {
        PaintSpecial(g, s, x, y, selection);
        return;
    }
    // The outline colour is also that of the separator line in PaintText, so a frame mark
    // recolours both.
    fw::Color outline = s.frame(), markColour, markFill;
    bool frameMark = false, fillMark = false;
    if (mark != 0) {
        frameMark = (mark & 64) != 0;
        fillMark = (mark & 128) != 0;
        markColour = itsMap()->GetMarkColors(mark, markFill);
        if (frameMark)
            outline = markColour;
    }
    // A fill mark paints even where the style has no fill, and a frame mark below does the same
    // for the outline.
    if ((s.state & Style::NoFill) == 0 || fillMark) {
        setColour(g, fillMark ? markFill : s.fill());
        PaintFill(g, s, x, y);
    }
    // After the fill, which would hide the image, and before the outline, so that frame and marks
    // lie on top of it.
    PaintImage(g, s, xOffset, yOffset);
    if ((s.state & Style::NoFrame) == 0 || frameMark) {
        s.SetShape(g);
        // Has to follow SetShape, so that the wider pen is the one in force. It makes a marked
        // frame visible on a style of pen size 0.
        if (frameMark && s.pensize == 0)
            g.setPenSize(2);
        setColour(g, outline);
        PaintShape(g, s, x, y);
    }
    // Only the low six bits are drawn marks; 64 and 128 were dealt with above as colours.
    if ((mark & 63) > 0) {
        setColour(g, markColour);
        PaintMark(g, s, x, y);
    }
    if (selection > 0)
        PaintSelect(g, s, x, y, selection);
    PaintText(g, s, x, y, outline);
}

void Node::PaintShape(fw::Graphics& g, const Style& s, std::int64_t x, std::int64_t y) {
    // Pen size and colour come from the caller; p serves only to place the enclosure's separator.
    const std::int64_t p = s.pensize, w = width, h = height;
    switch (s.form) {
    case Style::Rectangle: g.drawRect(x, y, w, h); break;
    case Style::RoundRectangle: g.drawRoundRect(x, y, w, h, 10, 10); break;
    case Style::Oval: g.drawOval(x, y, w, h); break;
    case Style::Enclosure:
        g.drawRect(x, y, w, h);
        if ((s.state & Style::NoSeparator) == 0) {
            g.setPenSize(1);
            // Ends inside the pen on both sides: with x 0, w 100 and p 2 the line goes from 1 to
            // 98.
            g.drawLine(x + p - 1, y + yBody, x + w - p, y + yBody);
        }
        break;
    default: break;
    }
    // Comes last, because it sets the pen size to 1 and relies on the outline colour still being
    // set.
    if (s.decoration > 0)
        PaintDecoration(g, s, x, y);
}

void Node::PaintFill(fw::Graphics& g, const Style& s, std::int64_t x, std::int64_t y) {
    const std::int64_t p = s.pensize, w = width, h = height;
    switch (s.form) {
    case Style::Rectangle: g.fillRect(x, y, w, h); break;
    // Drawn in by half the pen on each side, so the fill's corners do not show outside the
    // outline. With p 3 it starts 1 pixel in and is 3 smaller.
    case Style::RoundRectangle: g.fillRoundRect(x + p / 2, y + p / 2, w - p, h - p, 10, 10); break;
    case Style::Oval: g.fillOval(x, y, w, h); break;
    // Only the head band is filled, from below the pen down to yBody; the enclosure's body stays
    // open.
    case Style::Enclosure: g.fillRect(x, y + p, w, yBody - p); break;
    default: break;
    }
}

void Node::PaintDecoration(fw::Graphics& g, const Style& s, std::int64_t x, std::int64_t y) {
    g.setPenSize(1);
    const double p = double(s.pensize);
    const std::int64_t w = width, h = height;
    switch (s.decoration) {
    case 1: {
        // A second outline with 2 pixels between it and the pen. With x 0, w 50 and p 1 it starts
        // at 3 and is 44 wide. Enclosures and other forms have none.
        const auto l = std::int64_t(double(x) + p + 2), t = std::int64_t(double(y) + p + 2);
        const auto iw = std::int64_t(double(w) - 2 * (p + 2)), ih = std::int64_t(double(h) - 2 * (p + 2));
        if (s.form == Style::Rectangle)
            g.drawRect(l, t, iw, ih);
        else if (s.form == Style::RoundRectangle)
            g.drawRoundRect(l, t, iw, ih, 10, 10);
        else if (s.form == Style::Oval)
            g.drawOval(l, t, iw, ih);
        break;
    }
    case 2: {
        const double m = double(y + h / 2);
        // Two ticks at half height, just inside the pen: with x 0, w 50 and p 1 they run from 1 to
        // 3 and from 46 to 48.
        g.drawLine(double(x) + p, m, double(x) + p + 2, m);
        g.drawLine(double(x + w) - p - 3, m, double(x + w) - p - 1, m);
        break;
    }
    case 3: {
        // Upright bars on the same sides, at 3 and 46 for those numbers, from 1 below the top to 2
        // above the lower end.
        const auto xl = std::int64_t(double(x) + p + 2), xr = std::int64_t(double(x + w) - p - 3);
        g.drawLine(xl, y + 1, xl, y + h - 2);
        g.drawLine(xr, y + 1, xr, y + h - 2);
        break;
    }
    default: break;
    }
}

void Node::PaintSpecial(fw::Graphics& g, const Style& s, std::int64_t x, std::int64_t y, std::int64_t selection) {
    // A special node gets no selection frame; the selection goes into its colour instead.
    setColour(g, MapU::FillCol(s.GetCol((type >> 8) & 3), selection));
    g.setPenSize(1);
    // The bits above the two colour bits give the kind.
    switch (type >> 10) {
    // This kind appears only while selected, as a dot; otherwise it paints nothing.
    case 1:
        if (selection > 0)
            g.fillOval(x - 2, y - 2, 4, 4);
        break;
    case 2:
        g.drawLine(x - 2, y - 2, x + 2, y + 2);
        g.drawLine(x - 2, y + 2, x + 2, y - 2);
        break;
    case 3: g.fillOval(x - 1, y - 1, 3, 3); break;
    default: break;
    }
}

void Node::PaintSelect(fw::Graphics& g, const Style& s, std::int64_t x, std::int64_t y, std::int64_t selection) {
    switch (selection) {
    case 1: setColour(g, fw::rgb(69, 207, 232)); break;
    case 2: setColour(g, fw::rgb(106, 232, 106)); break;
    case 3: setColour(g, fw::rgb(240, 22, 196)); break;
    // A selection value other than 1 to 3 has no colour and draws no frame.
    default: return;
    }
    g.setPenSize(4);
    // The frame runs 4 pixels outside the node on each side, hence 8 more in width and height: a
    // node 50 wide gets a frame of 58 starting at x - 4.
    const std::int64_t w = width + 8, h = height + 8;
    // The corners grow with the style's pen, so that the frame stays clear of a thick round
    // outline.
    if (s.form == Style::RoundRectangle)
        g.drawRoundRect(x - 4, y - 4, w, h, s.pensize + 10, s.pensize + 10);
    else if (s.form == Style::Oval)
        g.drawOval(x - 4, y - 4, w, h);
    else
        g.drawRect(x - 4, y - 4, w, h);
}

// A plain node has no image. Picture and chart nodes override this step, and Paint calls it for
// each node without asking for its kind.
void Node::PaintImage(fw::Graphics&, const Style&, std::int64_t, std::int64_t) {}

void NodePicture::PaintImage(fw::Graphics& g, const Style&, std::int64_t xOffset, std::int64_t yOffset) {
    if (mPicture.isNull())
        return;
    // The whole picture is the source, scaled to mWidth by mHeight. Only the target moves with the
    // offsets.
    g.drawPicture(mPicture, left + mLeft - xOffset, top + yImage - yOffset, mWidth, mHeight, 0, 0,
                  mPicture.width(), mPicture.height());
}

void NodeGraph::PaintImage(fw::Graphics& g, const Style&, std::int64_t xOffset, std::int64_t yOffset) {
    std::int64_t dy = 0;
    // The horizontal shift is the result, the vertical one comes back through dy.
    const std::int64_t dx = ImageOffset(dy);
    // Offsets are subtracted from positions, so taking dx off the offset moves the chart right by
    // dx: an offset of 10 and a dx of 4 pass on 6.
    mGraph->Paint(g, xOffset - dx, yOffset - dy);
}

// --- text ---------------------------------------------------------------------------

void Node::PaintText(fw::Graphics& g, const Style& s, std::int64_t x, std::int64_t y, fw::Color colour) {
    const std::int64_t w = width;
    const bool labelShown = !label.isEmpty() && (s.state & Style::NoLabel) == 0;
    const bool headShown = (s.state & Style::HeadShown) != 0;
    const std::int64_t hw = s.width;
    std::int64_t position = y + yHead;
    if (s.form == Style::Enclosure) {
        // A hidden label counts as -4 to cancel the gap of 4 in the sums below, which leaves the
        // head alone in the middle. With w 100 and hw 40 it then starts at 30.
        const std::int64_t tw = labelShown ? (wid.count() > 0 ? wid[0] : 0) : -4;
        std::int64_t labelX = 0;
        if (headShown) {
            s.SetHead(g);
            if ((s.state & Style::HeadLeft) == 0) {
                // Centres head, gap and label as one block. With w 100, hw 40 and tw 20 the head
                // starts at 18 and the label at 62, ending at 82, so 18 pixels remain on either
                // side.
                const std::int64_t headX = x + (w - hw - tw - 4) / 2;
                g.drawText(s.name, headX, position);
                labelX = headX + hw + 4;
            } else {
                // The order is reversed here: for the same numbers the label starts at 18 and the
                // head at 42, again 4 pixels after the label's end.
                g.drawText(s.name, x + (w - hw + tw + 4) / 2, position);
                labelX = x + (w - hw - tw - 4) / 2;
            }
        } else {
            labelX = x + (w - tw) / 2;
        }
        if (labelShown) {
            s.SetText(g);
            QString line = label;
            // An enclosure's label is one line, so breaks turn into blanks.
            line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            g.drawText(line.trimmed(), labelX, position);
        }
        return;
    }
    if (headShown) {
        s.SetHead(g);
        g.drawText(s.name, x + (w - hw) / 2, position);
        if ((s.state & Style::NoSeparator) == 0)
            PaintSeparatorLine(g, s, x, y, colour, position);
    }
    if (!labelShown)
        return;
    // Starts afresh from the top of the node: what the separator step added to position has no
    // effect on the label.
    position = y + yBody;
    s.SetText(g);
    qsizetype from = 0;
    // Lengths and widths are read side by side, and either list raises an exception on an index
    // past its end, so the shorter one sets the limit.
    const qsizetype lines = std::min(num.count(), wid.count());
    for (qsizetype i = 0; i < lines && from < label.size(); ++i) {
        g.drawText(label.mid(from, num[i]), x + (w - wid[i]) / 2, position);
        position += s.th;
        // The extra 1 steps over the break character between two lines: after a line of 5 the next
        // one starts at 6.
        from += num[i] + 1;
    }
}

void Node::PaintSeparatorLine(fw::Graphics& g, const Style& s, std::int64_t x, std::int64_t y, fw::Color colour,
                              std::int64_t& position) {
    g.setPenSize(1);
    setColour(g, colour);
    // Position is the caller's own variable: it moves 3 down to the line and 1 more after it.
    position += 3;
    const std::int64_t p = s.pensize;
    // Starts as the full width between the two sides of the pen; an oval and some decorations
    // shorten it.
    std::int64_t lw = width - 2 * p, lx = x + p;
    if (s.form == Style::Oval) {
        // The ellipse's chord at that height; none above or below the ellipse.
        const double h = double(height), t = 2.0 * double(y - position) + h;
        const double share = h > 0 ? 1.0 - t * t / (h * h) : 0.0;
        const std::int64_t l = share > 0 ? roundWhole(double(lw) * std::sqrt(share)) : 0;
        // Half of what was cut off goes to the left, so the chord stays centred.
        lx += (lw - l) / 2;
        lw = l;
    }
    // These two decorations have lines near both sides, so the separator gives up 3 pixels at each
    // end.
    if (s.decoration == 1 || s.decoration == 3) {
        lx += 3;
        lw -= 6;
    }
    g.drawLine(lx, position, lx + lw - 1, position);
    position += 1;
}

// --- marks ---------------------------------------------------------------------------

void Node::PaintMark(fw::Graphics& g, const Style& s, std::int64_t x, std::int64_t y) {
    const std::int64_t p = s.pensize, w = width, h = height, th = s.th;
    const bool header = s.form == Style::Enclosure;
    // Marks keep clear of the outline, and may use the full area when the style has no frame.
    const std::int64_t inset = (s.state & Style::NoFrame) != 0 ? 0 : p;
    // Each decoration takes 3 more pixels at the sides, but only the second outline (1) also takes
    // them at top and bottom.
    const std::int64_t hi = s.decoration >= 1 ? inset + 3 : inset;
    const std::int64_t vi = s.decoration == 1 ? inset + 3 : inset;
    // Right and lower ends below are drawn in by 2 to make room for this pen.
    g.setPenSize(2);
    if (mark & 1) {
        // In an enclosure the lines stay within the head, whose height comes from the text line
        // height and the pen and not from the node's height.
        const std::int64_t cx = x + w / 2, bottom = header ? y + th + p + 3 : y + h - 2;
        g.drawLine(cx, y + vi, cx, bottom - vi);
    }
    if (mark & 2) {
        const std::int64_t cy = header ? y + p + th / 2 + 2 : y + h / 2;
        g.drawLine(x + hi, cy, x + w - 2 - hi, cy);
    }
    if (mark & 12) {
        std::int64_t l = x + hi, t = y + vi, r = x + w - 2 - hi, b = y + h - 2 - vi;
        if (s.form == Style::RoundRectangle) {
            ++l, ++t, --r, --b;
        } else if (s.form == Style::Oval) {
            // About half of 1 - 1 / √2, the part of the width outside the square inscribed in an
            // oval. A width of 100 gives 15 at each end, so the diagonals meet the outline. d is
            // worked out before r and l change, as both need the same value.
            const std::int64_t d = roundWhole(0.146 * double(r - l));
            r -= d, l += d;
            const std::int64_t e = roundWhole(0.146 * double(b - t));
            b -= e, t += e;
        } else if (header) {
            b = y + th + p + 2;
        }
        if (mark & 4)
            g.drawLine(l, t, r, b);
        if (mark & 8)
            g.drawLine(l, b, r, t);
    }
    if (mark & 16) {
        // The dot takes 0.65 of the shorter side, or of the line height in a head. A node of 60 by
        // 20 gives 13, placed 24 from the left and 4 from the top after rounding.
        const double q = 0.65 * double(std::min(header ? th : w, h));
        const std::int64_t dotLeft = x + roundWhole((double(w) - q) * 0.5);
        const std::int64_t dotTop =
            header ? y + p + 1 + roundWhole((double(th) - q) * 0.5) : y + roundWhole((double(h) - q) * 0.5);
        g.fillOval(dotLeft, dotTop, roundWhole(q), roundWhole(q));
    }
    if (mark & 32) {
        // One outline 2 pixels outside the node, in the shape of its form; a form not listed here
        // gets none.
        if (s.form == Style::Rectangle || header)
            g.drawRect(x - 2, y - 2, w + 4, h + 4);
        else if (s.form == Style::RoundRectangle)
            g.drawRoundRect(x - 2, y - 2, w + 4, h + 4, p + 10, p + 10);
        else if (s.form == Style::Oval)
            g.drawOval(x - 2, y - 2, w + 4, h + 4);
    }
}

} // namespace tv
