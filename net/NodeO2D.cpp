// A node as vector shapes: the frame with its pen rings and decoration, an
// enclosure's head band and frame, a special node's point.
#include <algorithm>

#include "framework/core/VectorPicture.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "net/MapU.h"
#include "net/Node.h"

namespace tv {

namespace {

// Builds a node's drawing by appending shapes to a group. O2D picks style, pen and colours, lets a
// frame step append the outline, then runs the image, mark and text steps. The frame steps hand
// back two rectangles, outer and inner, which the mark and text steps measure from, so a frame
// step has to run before them. Special nodes take a short path of their own and skip all of this.
std::shared_ptr<fw::RectShape> cloneRect(const fw::RectShape& shape) {
    return std::static_pointer_cast<fw::RectShape>(MapU::Clone(shape));
}

// Acts on round rectangles alone; a plain rectangle or an oval fails the cast and is left as it
// is. An inset copy needs smaller corners to stay parallel to the shape around it: one ring takes
// corners of 8 to 7.
void shrinkCorners(fw::RectShape& shape, double by) {
    if (auto* round = dynamic_cast<fw::RoundRectShape*>(&shape)) {
        round->cornerWidth -= by;
        round->cornerHeight -= by;
    }
}

std::shared_ptr<fw::CurveShape> lineShape(double x1, double y1, double x2, double y2, fw::Color colour) {
    auto c = std::make_shared<fw::CurveShape>();
    c->x = x1, c->y = y1, c->x2 = x2, c->y2 = y2;
    c->borderColor = colour.toQColor();
    return c;
}

// Still true at exactly the cap, so one ring more can take the count above it; from there on no
// ring is added.
bool roomFor(const fw::Group2D& group) { return group.count() <= MapExport::kMaxVectorShapes; }

} // namespace

void Node::O2D(fw::Group2D& group) {
    const fw::Ref<Style> style = itsMap()->GetStyle(type);
    if (IsSpecial()) {
        O2DSpecial(group, *style);
        return;
    }
    // The low six bits (1 to 32) are marks drawn by O2DMark, 64 recolours the frame and 128 the
    // fill. A mark of 65 thus gives a marked frame and one mark line.
    const std::uint32_t m = mark;
    bool markFrame = false, markFill = false;
    fw::Color markColour = fw::rgb(0, 0, 0), markFillColour;
    if (m != 0) {
        markFrame = (m & 64) != 0;
        markFill = (m & 128) != 0;
        // One call yields both colours: the result serves frame and marks, the second argument
        // receives the fill colour.
        markColour = itsMap()->GetMarkColors(m, markFillColour);
    }
    // A frame or fill mark wins over a style that has none, otherwise the mark would not show on
    // such nodes.
    const bool framed = (style->state & Style::NoFrame) == 0 || markFrame;
    const bool filled = (style->state & Style::NoFill) == 0 || markFill;
    const fw::Color frameColour = markFrame ? markColour : style->frame();
    const fw::Color fillColour = markFill ? markFillColour : style->fill();
    // A marked frame on a style with pen size 0 is drawn with 2, which gives the shape itself and
    // one ring inside it.
    const std::int64_t pen = markFrame && style->pensize == 0 ? 2 : style->pensize;
    // Without a drawn frame (or of a form without one) marks and text stand
    // on the node's centre.
    auto centre = std::make_shared<fw::RectShape>();
    centre->width = 0, centre->height = 0;
    centre->x = double(left) + double(width) * 0.5;
    centre->y = double(top) + double(height) * 0.5;
    // Both pointers start on the empty centre rectangle, so they can be dereferenced below even
    // when no frame step runs or the form is unknown to it.
    std::shared_ptr<fw::RectShape> outer = centre, inner = centre;
    if (framed || filled) {
        if (style->form == Style::Enclosure)
            O2DEnclosure(group, *style, pen, framed, filled, frameColour, fillColour, outer, inner);
        else
            O2DShape(group, *style, pen, framed, filled, frameColour, fillColour, outer, inner);
    }
    O2DImage(group, *style);
    if ((m & 63) >= 1)
        O2DMark(group, *style, markColour, *outer, *inner);
    O2DText(group, *style, frameColour, *inner);
}

void Node::O2DShape(fw::Group2D& group, const Style& style, std::int64_t pen, bool framed, bool filled,
                    fw::Color frameColour, fw::Color fillColour, std::shared_ptr<fw::RectShape>& outer,
                    std::shared_ptr<fw::RectShape>& inner) const {
    std::shared_ptr<fw::RectShape> shape;
    // Rectangles are made one less than the node's size: with left 0 and width 10 the shape is 9
    // wide, centred on 4.5, and its outline runs from 0 to 9. Ovals keep the full size.
    double a = -1;
    switch (style.form) {
    case Style::Rectangle: shape = std::make_shared<fw::RectShape>(); break;
    case Style::RoundRectangle: {
        auto round = std::make_shared<fw::RoundRectShape>();
        round->cornerWidth = 8;
        round->cornerHeight = 8;
        shape = round;
        break;
    }
    case Style::Oval:
        shape = std::make_shared<fw::OvalShape>();
        a = 0;
        break;
    // Leaves outer and inner on the centre rectangle the caller passed in.
    default: return;
    }
    group.append(shape);
    // All three pointers name one object, so the size and position set below hold for outer and
    // inner too.
    outer = inner = shape;
    shape->width = double(width) + a;
    shape->height = double(height) + a;
    shape->x = double(left) + shape->width * 0.5;
    shape->y = double(top) + shape->height * 0.5;
    if (filled)
        shape->fillColor = fillColour.toQColor();
    else
        shape->fill = 0;
    // Without a frame there are no rings and no decoration, and inner stays the same shape as
    // outer.
    if (!framed) {
        shape->borderWidth = 0;
        return;
    }
    shape->border = 100;
    shape->borderColor = frameColour.toQColor();
    // Each ring is one pixel inside the last; a pen wider than the node
    // leaves no room for more, and its width comes from the file. A picture
    // already past its cap takes no more (the net refuses it).
    std::shared_ptr<fw::RectShape> last = shape;
    // Counting from 2 because the shape is itself the first pixel of the pen: a pen of 3 adds two
    // rings, with widths 9, 7 and 5. The centre stays put, so 2 less in width moves each side in
    // by one.
    for (std::int64_t i = 2; i <= pen && last->width >= 2 && last->height >= 2 && roomFor(group); ++i) {
        auto ring = cloneRect(*last);
        ring->width -= 2;
        ring->height -= 2;
        shrinkCorners(*ring, 1);
        group.append(ring);
        last = ring;
    }
    inner = last;
    // Taken from the innermost ring, so that decorations keep their distance from the frame's
    // inner edge whatever the pen size.
    const double w = inner->width, h = inner->height, x = inner->x, y = inner->y;
    switch (style.decoration) {
    // A second outline 3 pixels inside the innermost ring. It becomes inner, so marks and the
    // separator line end at it.
    case 1: {
        auto twice = cloneRect(*inner);
        twice->width -= 6;
        twice->height -= 6;
        shrinkCorners(*twice, 2);
        group.append(twice);
        inner = twice;
        break;
    }
    // A short tick at half height on each side, pointing 3 pixels inward.
    case 2:
        group.append(lineShape(x - w * 0.5, y, x - w * 0.5 + 3, y, frameColour));
        group.append(lineShape(x + w * 0.5, y, x + w * 0.5 - 3, y, frameColour));
        break;
    // Two upright bars 3 pixels inside the left and right edges, each stopping 1 pixel short of
    // top and bottom. With x 10 and w 20 they stand at 3 and 17.
    case 3:
        group.append(lineShape(x - w * 0.5 + 3, y - h * 0.5 + 1, x - w * 0.5 + 3, y + h * 0.5 - 1, frameColour));
        group.append(lineShape(x + w * 0.5 - 3, y - h * 0.5 + 1, x + w * 0.5 - 3, y + h * 0.5 - 1, frameColour));
        break;
    default: break;
    }
}

void Node::O2DEnclosure(fw::Group2D& group, const Style& style, std::int64_t pen, bool framed, bool filled,
                        fw::Color frameColour, fw::Color fillColour, std::shared_ptr<fw::RectShape>& outer,
                        std::shared_ptr<fw::RectShape>& inner) const {
    auto band = std::make_shared<fw::RectShape>();
    band->width = double(width - 1);
    // The band reaches from below the pen down to yBody: pen size 2 and yBody 18 give a height of
    // 16 and a centre at top + 10. A pen size above yBody gives height 0, not a negative one.
    band->height = double(std::max<std::int64_t>(0, yBody - style.pensize));
    band->x = double(left) + band->width * 0.5;
    band->y = double(top + style.pensize) + band->height * 0.5;
    band->fillColor = fillColour.toQColor();
    // The band is filled without outline, as the screen paints it.
    band->borderWidth = 0;
    // Set even when the band is not appended, since marks are placed on the head band and not on
    // the whole enclosure.
    inner = band;
    if (filled)
        group.append(band);
    auto frame = std::make_shared<fw::RectShape>();
    frame->width = double(width - 1);
    frame->height = double(height - 1);
    frame->x = double(left) + frame->width * 0.5;
    frame->y = double(top) + frame->height * 0.5;
    // Handed back before the test for a frame, so that a ring mark goes around the full enclosure
    // even when no frame is drawn.
    outer = frame;
    if (!framed)
        return;
    group.append(frame);
    frame->fill = 0;
    frame->border = 100;
    frame->borderColor = frameColour.toQColor();
    // The rings work as in O2DShape, but the last one is not handed back: inner remains the band.
    std::shared_ptr<fw::RectShape> last = frame;
    for (std::int64_t i = 2; i <= pen && last->width >= 2 && last->height >= 2 && roomFor(group); ++i) {
        auto ring = cloneRect(*last);
        ring->width -= 2;
        ring->height -= 2;
        group.append(ring);
        last = ring;
    }
    // Runs along the band's lower edge, between the inner sides of the pen: left 0, width 100 and
    // pen 2 give a line from 1 to 98.
    if ((style.state & Style::NoSeparator) == 0)
        group.append(lineShape(double(left + pen - 1), double(top + yBody), double(left + width - pen), double(top + yBody),
                          frameColour));
}

void Node::O2DSpecial(fw::Group2D& group, const Style& style) const {
    // Bits 8 and 9 of the type choose one of four style colours, 0 to 3.
    const fw::Color colour = style.GetCol((type >> 8) & 3);
    // Kind 2 is a diagonal cross reaching 2 pixels each way from left and top, kind 3 a small dot.
    // Other kinds add no shape.
    switch (SpecialKind()) {
    case 2:
        group.append(lineShape(double(left - 2), double(top - 2), double(left + 2), double(top + 2), colour));
        group.append(lineShape(double(left - 2), double(top + 2), double(left + 2), double(top - 2), colour));
        break;
    case 3: {
        auto dot = std::make_shared<fw::OvalShape>();
        dot->fillColor = colour.toQColor();
        dot->x = double(left + 1), dot->y = double(top + 1);
        dot->width = 3, dot->height = 3;
        // Filled without outline, as the screen paints it.
        dot->borderWidth = 0;
        group.append(dot);
        break;
    }
    default: break;
    }
}

} // namespace tv
