// Node sizing and text layout, resizing, aligning, frame and fill.
#include <algorithm>
#include <cmath>

#include <QVarLengthArray>

#include "framework/core/Numbers.h"
#include "framework/core/TextMetrics.h"
#include "framework/core/TextScan.h"
#include "net/Map.h"
#include "net/Node.h"
#include "util/GeneralUFonts.h"
#include "util/StringU.h"
#include "util/StringWidths.h"

namespace tv {

namespace {

// The largest rectangle inside an ellipse is the ellipse's box divided by this.
constexpr double kOval = 1.414;

std::int64_t widthOf(const QString& text) { return StringU::StringWidth(text); }

std::int64_t maxOf(std::initializer_list<std::int64_t> values) { return std::max(values); }

} // namespace

std::int64_t Node::CalcAvailable(const Style& st, std::int64_t fx, std::int64_t fy, std::int64_t& availH) const {
    std::int64_t availW = width - 2 * fx - 2 * st.marginh;
    availH = height - 2 * (fy + st.marginv);
    if (st.form == Style::Oval) {
        availW = fw::roundToInt64(double(availW) / kOval);
        availH = fw::roundToInt64(double(availH) / kOval);
    }
    return availW;
}

std::int64_t Node::CalcBody(const Style& st, std::int64_t target) {
    // Every text is measured in the type's label font, which CalcRect has
    // just given the shared measuring font (setting it again asked the font
    // list for the same answer once more for every node).
    const StringU::StringWidths measure;
    const auto addLine = [this](qsizetype characters, std::int64_t w) {
        num.append(characters);
        wid.append(w);
        return w;
    };
    const bool broken = fw::findChar(label, 0, kLabelBreak.unicode()) >= 0;
    if ((st.state & Style::NoWrap) && !broken)
        return addLine(label.size(), measure(label));
    if (broken) {
        QStringList pieces = label.split(kLabelBreak);
        if (label.endsWith(kLabelBreak))
            pieces.removeLast();
        std::int64_t widest = 0;
        for (const QString& piece : pieces)
            widest = std::max(widest, addLine(piece.size(), measure(piece)));
        return widest;
    }
    if (width <= 0)
        target = std::max(target, fw::toInt64(1.8 * std::sqrt(double(st.th) * double(measure(label)))));
    // The words are those between single spaces (empty ones where spaces
    // run), and every line tried is the stretch of the label from its first
    // word to its last: the measurer adds most of them up from sums it
    // makes once for the label, and the rest are measured where they stand
    // in the label, not copied out of it.
    fw::StretchWidths added;
    const bool adding = measure.stretches(label, added);
    const auto stretch = [&](qsizetype from, qsizetype to) {
        if (adding)
            if (const std::optional<double> w = added.of(from, to))
                return fw::roundToInt64(*w);
        return measure(QString::fromRawData(label.constData() + from, to - from));
    };
    // The spaces are found once: the words are measured first, then the
    // lines tried, both between them.
    QVarLengthArray<qsizetype, 32> spaces;
    const QChar* const chars = label.constData();
    for (qsizetype i = 0; i < label.size(); ++i)
        if (chars[i] == QLatin1Char(' '))
            spaces.append(i);
    // Each word's width is kept: a line that starts with a word is that
    // word until another is tried beside it.
    QVarLengthArray<std::int64_t, 32> words;
    std::int64_t e = target;
    qsizetype from = 0;
    for (const qsizetype space : spaces) {
        words.append(stretch(from, space));
        e = std::max(e, words.back());
        from = space + 1;
    }
    words.append(stretch(from, label.size()));
    e = std::max(e, words.back());
    // The line grows a word at a time while it fits; its width is that of
    // the last stretch tried that fitted, or of its first word.
    std::int64_t widest = 0;
    qsizetype lineFrom = 0;
    std::int64_t lineWidth = words[0];
    for (qsizetype k = 0; k < spaces.size(); ++k) {
        const qsizetype lineTo = spaces[k];
        const qsizetype to = k + 1 < spaces.size() ? spaces[k + 1] : label.size();
        const std::int64_t tried = stretch(lineFrom, to);
        if (tried > e) {
            widest = std::max(widest, addLine(lineTo - lineFrom, lineWidth));
            lineFrom = lineTo + 1;
            lineWidth = words[k + 1];
        } else {
            lineWidth = tried;
        }
    }
    return std::max(widest, addLine(label.size() - lineFrom, lineWidth));
}

bool Node::keepLayoutInputs(const Style& st) {
    LayoutInputs& was = laidOutFrom_;
    bool fits = true;
    const auto keep = [&fits](std::int32_t& into, std::int64_t value) {
        into = std::int32_t(value);
        fits = fits && into == value;
    };
    // Texts are taken only when they are not the same text already: laying
    // a node out again from what it was laid out from stays cheap.
    if (!was.font.isSharedWith(st.font))
        was.font = st.font;
    if (!was.label.isSharedWith(label))
        was.label = label;
    keep(was.size, st.size);
    keep(was.state, st.state);
    keep(was.form, st.form);
    keep(was.pensize, st.pensize);
    keep(was.decoration, st.decoration);
    keep(was.marginh, st.marginh);
    keep(was.marginv, st.marginv);
    keep(was.margini, st.margini);
    keep(was.ta, st.ta);
    keep(was.th, st.th);
    keep(was.headWidth, st.width);
    keep(was.width, width);
    keep(was.height, height);
    return fits;
}

bool Node::LayoutSettled(const Map& net) const {
    if (IsSpecial())
        return true;
    const LayoutInputs& was = laidOutFrom_;
    const Style* listed = was.settled ? net.ListedStyle(type) : nullptr;
    if (!listed)
        return false;
    const Style& st = *listed;
    return was.width == width && was.height == height && was.size == st.size && was.state == st.state &&
           was.form == st.form && was.pensize == st.pensize && was.decoration == st.decoration &&
           was.marginh == st.marginh && was.marginv == st.marginv && was.margini == st.margini && was.ta == st.ta &&
           was.th == st.th && was.headWidth == st.width && (was.font.isSharedWith(st.font) || was.font == st.font) &&
           (was.label.isSharedWith(label) || was.label == label);
}

void Node::CalcRect() {
    if (IsSpecial())
        return;
    layOut(*GetStyle());
}

void Node::CalcRect(const Map& net) {
    if (IsSpecial())
        return;
    // The listed type is held by the net for the whole layout.
    if (const Style* listed = net.ListedStyle(type))
        layOut(*listed);
    else
        layOut(*net.GetStyle(type));
}

void Node::layOut(const Style& st) {
    num.clear();
    wid.clear();
    // The layout is a function of these inputs and the box it starts from;
    // when it ends on the box it started from, doing it again would change
    // nothing, which a transfer of types asks before laying a node out.
    struct Settle {
        Node& node;
        const Style& st;
        std::int64_t w, h;
        bool picture = false;
        ~Settle() {
            bool& settled = node.laidOutFrom_.settled;
            settled = !picture && node.width == w && node.height == h && node.keepLayoutInputs(st);
        }
    } settle{*this, st, width, height};
    const bool autoWidth = width == 0;
    const bool labelOn = !label.isEmpty() && (st.state & Style::NoLabel) == 0;
    const bool headOn = (st.state & Style::HeadShown) != 0;
    const bool textOn = headOn || labelOn;
    if (textOn)
        st.SetText(GeneralU::GraphicsW());
    bool scalable = false;
    const cRect* pic = GetImageRect(scalable);
    settle.picture = pic != nullptr;
    const std::int64_t mi = textOn ? st.margini : 0;
    const bool fits = scalable && (st.state & Style::PictureOwnSize) == 0;
    const bool picSize = pic && (autoWidth || !fits);
    const std::int64_t pw = picSize ? pic->width : 0;
    const std::int64_t ph = picSize ? pic->height : 0;
    std::int64_t fx = 0, fy = 0;
    st.FrameInsets(fx, fy);

    if (st.form == Style::Enclosure) {
        yHead = st.pensize + st.ta + 2;
        yBody = st.th + st.pensize + 4;
        yImage = yBody + 1;
        std::int64_t needW = 0;
        if (labelOn) {
            QString line = label;
            line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            line.replace(kLabelBreak, QLatin1Char(' '));
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
            const std::int64_t w = widthOf(line.trimmed());
            wid.append(w);
            needW = w + (headOn ? 4 : 0);
        }
        if (headOn)
            needW += st.width;
        needW += 4;
        std::int64_t needH = st.th + 4 + (autoWidth ? 4 : 0);
        if (pic) {
            needW = std::max(needW, 2 * st.marginh + pw);
            needH = std::max(needH, 2 * st.marginh + yImage + ph - st.pensize);
        }
        needW += 2 * st.pensize;
        needH += 2 * st.pensize;
        width = maxOf({10, width, needW});
        height = std::max(height, needH);
        SetScale(st, width - 2 * st.pensize, height - yImage - st.pensize);
        if (!fits)
            yImage += (height - yImage - st.pensize - ph) / 2;
        return;
    }

    std::int64_t headW = 0, headH = 0, bodyW = 0, bodyH = 0, availW = 0, availH = 0;
    if (textOn)
        availW = CalcAvailable(st, fx, fy, availH);
    if (headOn) {
        headW = st.width + 4;
        headH = st.th + ((st.state & Style::NoSeparator) ? 0 : 4);
    }
    if (labelOn) {
        const std::int64_t target = maxOf({availW - 4, headW - 4, pw - 4});
        bodyW = CalcBody(st, target) + 4;
        bodyH = num.count() * st.th + 2;
    }
    const std::int64_t contentW = maxOf({headW, bodyW, pw});
    const std::int64_t contentH = headH + bodyH + (pic ? mi + ph : 0);
    std::int64_t needW = contentW, needH = contentH;
    if (st.form == Style::Oval) {
        needW = fw::roundToInt64(double(needW) * kOval);
        needH = fw::roundToInt64(double(needH) * kOval);
    }
    needW += 2 * (st.marginh + fx);
    needH += 2 * (st.marginv + fy);
    if (textOn && pic)
        needH += 1;
    width = std::max(width, needW);
    height = std::max(height, needH);
    availW = CalcAvailable(st, fx, fy, availH);
    if (textOn)
        availH -= 1;
    if (scalable)
        SetScale(st, availW, availH - headH - bodyH - mi);
    yHead = (height - availH) / 2 + (textOn ? 1 : 0);
    yBody = yHead + headH;
    if (!fits)
        yBody = std::max(yBody, (height - contentH + headH) / 2);
    yImage = yBody + bodyH + mi;
    yHead += st.ta;
    yBody += st.ta;
}

void Node::SetScale(const Style&, std::int64_t, std::int64_t) {}

void Node::Resize(std::int64_t corner, std::int64_t dx, std::int64_t dy, bool repaint) {
    const std::int64_t w0 = width, h0 = height;
    if (repaint)
        Inval(3);
    switch (corner) {
    case 0:
        width -= dx;
        height -= dy;
        break;
    case 1:
        width += dx;
        height -= dy;
        break;
    case 2:
        width -= dx;
        height += dy;
        break;
    case 3:
        width += dx;
        height += dy;
        break;
    default:
        break;
    }
    CalcRect();
    if (corner == 0 || corner == 2)
        left += w0 - width;
    if (corner == 0 || corner == 1)
        top += h0 - height;
    itsMap()->LinksToNodeUpdate(*this, repaint);
    if (repaint)
        Inval(3);
}

void Node::Align(const cRect& rect, std::int64_t mode, bool repaint) {
    std::int64_t direction = mode & 12;
    const std::int64_t edge = mode & 3;
    const double centreX = double(rect.left - left) + double(rect.width - width) * 0.5;
    const double centreY = double(rect.top - top) + double(rect.height - height) * 0.5;
    if (direction == 0)
        direction = std::abs(centreX) < std::abs(centreY) ? 4 : 8;
    const auto shift = [edge](double centre, std::int64_t first, std::int64_t second) -> std::int64_t {
        switch (edge) {
        case 0:
            return fw::toInt64(centre);
        case 1:
            return first;
        case 2:
            return second;
        default:
            return 0;
        }
    };
    if (direction == 4) {
        const std::int64_t d = shift(centreX, rect.left - left, rect.left + rect.width - left - width);
        if (edge != 3)
            MoveBy(d, 0, repaint);
    } else if (direction == 8) {
        const std::int64_t d = shift(centreY, rect.top - top, rect.top + rect.height - top - height);
        if (edge != 3)
            MoveBy(0, d, repaint);
    }
    UpdateLinks(repaint);
}

void Node::GetFrameFill(const Style& st, bool& frame, bool& fill, fw::Color& frameColour, fw::Color& fillColour,
                        std::int64_t& penWidth) const {
    const bool markFrame = (mark & 64) != 0;
    const bool markFill = (mark & 128) != 0;
    frame = markFrame || (st.state & Style::NoFrame) == 0;
    fill = markFill || (st.state & Style::NoFill) == 0;
    frameColour = st.frame();
    fillColour = st.fill();
    if (markFrame || markFill) {
        // A mark index outside the list (a damaged file) leaves the type's colours.
        if (const fw::Ref<MarkStyle> m = itsMap()->GetMarkStyle(markType())) {
            if (markFrame)
                frameColour = m->col();
            if (markFill)
                fillColour = m->fill();
        }
    }
    penWidth = st.pensize;
    if (markFrame && st.pensize == 0)
        penWidth = 2;
}

} // namespace tv
