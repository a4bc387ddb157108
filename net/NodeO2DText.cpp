// A node's texts and marks as vector shapes, placed on its frame shapes.
#include <cmath>

#include "framework/core/VectorPicture.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/Node.h"

namespace tv {

namespace {

// A text in the style's head or text font and colour; the caller places it.
std::shared_ptr<fw::StringShape> textItem(const Style& style, const QString& text, bool head) {
    auto s = std::make_shared<fw::StringShape>();
    s->text = text;
    s->textFont = style.DrawnFont();
    s->textSize = double(style.size);
    // The two bold flags work in opposite senses: a head is bold unless its flag is set, a label
    // only if its flag is set. Font and size are common to both.
    if (head) {
        s->fillColor = style.head().toQColor();
        s->bold = (style.state & Style::HeadNotBold) == 0;
        s->italic = (style.state & Style::HeadItalic) != 0;
    } else {
        s->fillColor = style.text().toQColor();
        s->bold = (style.state & Style::Bold) != 0;
        s->italic = (style.state & Style::Italic) != 0;
    }
    return s;
}

// Takes its pen width from the caller: 1 for the separator line, 2 for marks.
std::shared_ptr<fw::CurveShape> textLineShape(double x1, double y1, double x2, double y2, fw::Color colour, double pen) {
    auto c = std::make_shared<fw::CurveShape>();
    c->x = x1, c->y = y1, c->x2 = x2, c->y2 = y2;
    c->borderColor = colour.toQColor();
    c->borderWidth = pen;
    return c;
}

} // namespace

void Node::O2DText(fw::Group2D& group, const Style& style, fw::Color colour, const fw::RectShape& inner) const {
    const double cx = double(left) + double(width) * 0.5;
    const bool headShown = (style.state & Style::HeadShown) != 0;
    const bool labelShown = (style.state & Style::NoLabel) == 0 && !label.isEmpty();
    // An enclosure shows head and label side by side on one line at yHead; the other forms stack
    // them.
    if (style.form == Style::Enclosure) {
        const double y = double(top + yHead);
        std::shared_ptr<fw::StringShape> head, body;
        if (headShown) {
            head = textItem(style, style.name, true);
            head->x = cx, head->y = y;
            group.append(head);
        }
        if (labelShown) {
            QString text = label;
            // The label has to fit on that one line, so each line break character becomes a blank,
            // and blanks at the ends are then trimmed: "a\nb\n" is shown as "a b".
            text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            body = textItem(style, text.trimmed(), false);
            body->x = cx, body->y = y;
            group.append(body);
        }
        // Positions are text centres, so each text moves by half the other's width plus half of
        // the 4 pixel gap. With a head of 40 and a label of 20, the head centres on cx - 12 and
        // the label on cx + 22: together they span cx - 32 to cx + 32. With the flag set the label
        // stands at the left instead.
        if (head && body) {
            const double hw = double(style.width), lw = wid.isEmpty() ? 0 : double(wid[0]);
            if ((style.state & MapU::MapHeadLeft) == 0) {
                body->x = cx + hw * 0.5 + 2;
                head->x = cx - lw * 0.5 - 2;
            } else {
                body->x = cx - hw * 0.5 - 2;
                head->x = cx + lw * 0.5 + 2;
            }
        }
        return;
    }
    if (headShown) {
        auto head = textItem(style, style.name, true);
        head->x = cx, head->y = double(top + yHead);
        group.append(head);
        if ((style.state & Style::NoSeparator) == 0) {
            const double y = double(top + yHead + 3);
            // Half the line's length, measured from the centre of the inner frame.
            double z = inner.width * 0.5;
            bool shown = true;
            if (style.form == Style::Oval) {
                const double half = inner.height * 0.5;
                const double share = 1 - (y - inner.y) * (y - inner.y) / (half * half);
                // Outside the oval there is no chord: no line.
                shown = share >= 0 && std::isfinite(share);
                z = shown ? z * std::sqrt(share) : 0;
            }
            // Shortens the line by 2 at each end, towards the upright bars of this decoration.
            if (style.decoration == 3)
                z -= 2;
            if (shown)
                group.append(textLineShape(inner.x - z, y, inner.x + z, y, colour, 1));
        }
    }
    if (!labelShown)
        return;
    // num holds the length of each line, and the label has one break character between lines. For
    // "ab\ncde" with lengths 2 and 3, from goes 0, then 3.
    qsizetype from = 0;
    std::int64_t b = yBody;
    for (const std::int64_t n : num) {
        // A negative length counts as an empty line, so from can only move forward.
        const qsizetype count = qsizetype(std::max<std::int64_t>(n, 0));
        // Once from is past the label's end the lines left over become empty texts and keep their
        // place.
        auto item = textItem(style, from < label.size() ? label.mid(from, count) : QString(), false);
        item->x = cx, item->y = double(top + b);
        group.append(item);
        b += style.th;
        from += count + 1;
    }
}

void Node::O2DMark(fw::Group2D& group, const Style& style, fw::Color colour, const fw::RectShape& outer,
                   const fw::RectShape& inner) const {
    // Lines are measured on the inner rectangle, so they stop at the inside of frame and
    // decoration. In an enclosure that is the head band.
    const double w = inner.width, h = inner.height, x = inner.x, y = inner.y;
    if ((mark & 1) != 0)
        group.append(textLineShape(x, y - h * 0.5, x, y + h * 0.5, colour, 2));
    if ((mark & 2) != 0)
        group.append(textLineShape(x - w * 0.5, y, x + w * 0.5, y, colour, 2));
    if ((mark & 12) != 0) {
        double q = w * 0.5, r = h * 0.5;
        // Dividing by about the square root of 2 puts the ends of the diagonals on the oval
        // itself: a half width of 50 becomes about 35.4. Round rectangles give up 2 pixels for
        // their corners.
        if (style.form == Style::Oval)
            q /= 1.414, r /= 1.414;
        else if (style.form == Style::RoundRectangle)
            q -= 2, r -= 2;
        if ((mark & 4) != 0)
            group.append(textLineShape(x - q, y - r, x + q, y + r, colour, 2));
        if ((mark & 8) != 0)
            group.append(textLineShape(x + q, y - r, x - q, y + r, colour, 2));
    }
    if ((mark & 16) != 0) {
        const double a = style.form == Style::Enclosure ? double(style.th) : double(width);
        const double m = std::min(a, double(height)), big = std::max(a, double(height));
        // Nodes less than twice as long as they are high, or the reverse, get a dot of 0.8 of the
        // shorter side, longer ones half of it, rounded to whole pixels: 40 by 30 gives 24, 100 by
        // 20 gives 10.
        const double diameter = std::floor((2 * m > big ? m * 0.5 : m * 0.8) + 0.5);
        auto dot = std::make_shared<fw::OvalShape>();
        dot->x = double(left) + double(width) * 0.5;
        dot->y = y;
        dot->width = dot->height = diameter;
        dot->borderWidth = 0;
        dot->fillColor = colour.toQColor();
        group.append(dot);
    }
    if ((mark & 32) != 0) {
        // The second pass clones the first ring and not the frame, so the rings lie 1 and 2 pixels
        // outside it.
        const fw::RectShape* from = &outer;
        for (int pass = 0; pass < 2; ++pass) {
            auto ring = std::static_pointer_cast<fw::RectShape>(MapU::Clone(*from));
            ring->width += 2;
            ring->height += 2;
            // A copy of a filled frame would otherwise cover the node and its picture.
            ring->fill = 0;
            ring->border = 100;
            ring->borderColor = colour.toQColor();
            if (auto* round = dynamic_cast<fw::RoundRectShape*>(ring.get())) {
                round->cornerWidth += 1;
                round->cornerHeight += 1;
            }
            group.append(ring);
            // The loop's own pointer ends with the pass; the ring stays alive for the next clone
            // through the group, so it has to be appended first.
            from = ring.get();
        }
    }
}

} // namespace tv
