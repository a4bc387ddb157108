// Hit-testing a paragraph's slice: which offset and which picture lie under
// a point, by the positions the last drawing recorded; and how far down the
// caret's line lies, for scrolling it into view. A paragraph of alignment
// None is hit-tested like a left-aligned one, as it is drawn.
#include <cmath>

#include <QDebug>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTPicture.h"

namespace tv {

// Relates points of the last drawing to a slice's lines, offsets and pictures. The vertical tests
// start from the slice's y position and the horizontal ones from the x its drawing recorded, so
// both must be current for an answer to mean anything. The tests for a point after or inside the
// slice hand its line range to static versions, which serve lines without a slice object too.
// findOffset makes the point relative to the slice before it searches the lines. Once the
// paragraph is gone, the point and offset methods answer false or 0, while the picture methods and
// the audit throw.
bool FTParagraphProxy::isPointBeforeParagraph(std::int64_t y) const {
    return yPos_ > double(y);
}

bool FTParagraphProxy::isPointAfterParagraph(bool applyBeforeSpace, std::int64_t y) const {
    const auto p = getParent();
    if (!p)
        return false;
    const auto c = parentControl();
    return isPointAfterLines(*p, firstLine_, lastLine_, yPos_, applyBeforeSpace, y, c ? c->getDisplayScale() : 1);
}

bool FTParagraphProxy::isPointAfterLines(const FTParagraph& p, std::int64_t first, std::int64_t last, double top,
                                         bool applyBeforeSpace, std::int64_t y, double scale) {
    p.checkSpaceApply(applyBeforeSpace);
    // The height is cut to whole units and the bottom edge itself is not after: top 100 and height
    // 50.7 give 150, so y 151 is the first one past the lines.
    return double(y) > top + std::trunc(p.getHeight(applyBeforeSpace, first, last, scale));
}

bool FTParagraphProxy::isPointInParagraph(bool applyBeforeSpace, std::int64_t x, std::int64_t y, bool verticalOnly,
                                          double scale) const {
    const auto p = getParent();
    if (!p)
        return false;
    return isPointInLines(*p, firstLine_, lastLine_, yPos_, getXPosition(), applyBeforeSpace, x, y, verticalOnly,
                          scale);
}

bool FTParagraphProxy::isPointInLines(const FTParagraph& p, std::int64_t first, std::int64_t last, double top,
                                      double left, bool applyBeforeSpace, std::int64_t x, std::int64_t y,
                                      bool verticalOnly, double scale) {
    // Rounds where isPointAfterLines cuts off, so a height of 50.7 counts as 51 here and 50 there;
    // the two tests do not share one edge.
    const double h = std::round(p.getHeight(applyBeforeSpace, first, last, scale));
    const bool inY = top <= double(y) && double(y) <= top + h;
    if (verticalOnly)
        return inY;
    // Both sides count as inside. The width is the paragraph's whole wrap width, so a point to the
    // right of a short line is still in the paragraph.
    return inY && left <= double(x) && double(x) <= left + p.getWrapWidth() * scale;
}

// Works in three steps: points below the slice and above its top are settled first, then the lines
// are walked until one holds the point's height, and that line turns the horizontal distance into
// an offset.
std::int64_t FTParagraphProxy::findOffset(std::int64_t x, std::int64_t y, std::int64_t startLine,
                                          std::int64_t endLine, bool& bias) const {
    bias = false;
    const auto p = getParent();
    if (!p)
        return 0;
    if (isPointAfterParagraph(drawsBeforeSpace(), y)) {
        // Without lines the index of the last one would be -1.
        if (p->getLineCount() == 0)
            return 0;
        const auto last = p->getLineSummary(p->getLineCount() - 1);
        return std::int64_t(last.offset) + last.length;
    }
    const auto c = parentControl();
    const double s = c ? c->getDisplayScale() : 1;
    const bool pageView = c && c->isPageViewMode();
    // Outside page view the horizontal scroll position is added, since the point is relative to
    // the visible part.
    const auto rx = std::int64_t(std::trunc(pageView ? double(x) - getXPosition()
                                                     : double(x) + double(c ? c->getXDisplayPosition() : 0) - getXPosition()));
    const auto ry = std::int64_t(std::trunc(double(y) - yPos_));
    if (startLine == 0 && ry < 0) {
        bias = true;
        return 0;
    }
    if (endLine == -1)
        endLine = p->getLineCount() - 1;
    std::int64_t result = 0;
    const double F = p->getFirstIndentWidth(s);
    for (auto i = std::max<std::int64_t>(startLine, 0); i <= endLine && i < p->getLineCount(); ++i) {
        const auto line = p->getLine(i);
        double u = 0;
        const bool atRight = p->startsAtRight();
        // A paragraph that starts at the right is treated as right-aligned whatever its alignment
        // says, with its line starts taken from rightStartOffset.
        switch (atRight ? FTParagraph::Alignment_Type::Right : p->getAlignment()) {
        case FTParagraph::Alignment_Type::Center:
            u = i == 0 ? double(rx) - F - std::round((p->getFirstLineWidth(s) - line->getWidth(s)) / 2)
                       : double(rx) - std::round((p->getWrapWidth() - line->getWidth(1)) / 2) * s;
            break;
        case FTParagraph::Alignment_Type::Right:
            u = atRight ? double(rx) - p->rightStartOffset(i, *line, s)
                        : double(rx) - (p->getWrapWidth() - line->getWidth(1)) * s;
            break;
        default:
            u = i == 0 ? double(rx) - F : double(rx);
            break;
        }
        // Cutting towards zero means a point less than one unit left of the text still counts as
        // on it: -0.6 becomes 0, and the test for u < 0 below fails.
        u = std::trunc(u);
        // The y goes back to drawing units for the line's own test, while x stays relative to the
        // slice.
        if (!line->isPointInLine(rx, ry + std::int64_t(yPos_), true))
            continue;
        const auto k = line->findOffset(u, s);
        // The line's offset counts from 1 and k is the place found in the line: a line at 11 with
        // k 3 gives 13. With k 0 it gives 10, which is also the end of the line before; bias tells
        // the two apart.
        result = line->getParagraphOffset() + k - 1;
        if (line->isReordered()) {
            // The line's start may stand anywhere on it: found there, the
            // caret stays on this line, not at the end of the one before.
            bias = k == 0;
        } else if (u < 0) {
            result = line->getParagraphOffset() - 1;
            bias = true;
        }
        break;
    }
    // Stays 0 when no line in the range holds the point.
    return std::max<std::int64_t>(result, 0);
}

// Sums line heights until the line holding the offset. With heights 12 and 14 at scale 2 and a
// second line covering offsets 10 to 14, offset 12 gives 24 without its line and 52 with it.
double FTParagraphProxy::findLineHeightToOffset(std::int64_t offset, bool excludeLine, double scale) const {
    const auto p = getParent();
    if (!p)
        return 0;
    const auto inRange = [&](std::int64_t i) { return i >= 0 && i < p->getLineCount(); };
    // Line offsets count from 1 and caret offsets from 0, hence the step down by one.
    std::int64_t start = inRange(firstLine_) ? p->getLineSummary(firstLine_).offset - 1 : 0;
    double before = 0, total = 0;
    for (auto i = firstLine_; i <= lastLine_ && inRange(i); ++i) {
        const auto line = p->getLineSummary(i);
        const auto end = start + line.length;
        before = total;
        total += line.height * scale;
        // The end is left out, so an offset where two lines meet belongs to the later one. An
        // offset past the slice's last line never breaks out, and the last line's figures stand.
        if (start <= offset && offset < end)
            break;
        start = end;
    }
    return excludeLine ? before : total;
}

fw::Ref<FTPicture> FTParagraphProxy::isPointInPicture(std::int64_t x, std::int64_t y, double scale) const {
    const auto p = getParent();
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The slice has no paragraph"));
    const auto c = parentControl();
    const bool pageView = c && c->isPageViewMode();
    // The range is also held to the paragraph's present line count, in case it has fewer lines
    // than the slice recorded.
    for (auto i = firstLine_; i <= lastLine_ && i < p->getLineCount(); ++i) {
        const auto line = p->getLine(i);
        for (std::int64_t j = 0; j < line->getItemCount(); ++j) {
            const auto picture = kindRef<FTPicture>(line->getItem(j));
            if (!picture)
                continue;
            std::int64_t page = 0, px = 0, py = 0;
            picture->getLastDrawnCoordinates(page, px, py);
            const double h = picture->getHeight(scale);
            const auto ly = std::int64_t(std::trunc(double(y) - (double(py) - h)));
            bool hit = false;
            // Below scale 1 the point is tested in drawing units. From 1 up it is divided back to
            // the picture's unscaled size: at scale 2, a point 60 below the drawn top is tested at
            // 30.
            if (scale < 1) {
                hit = picture->isPointWithin(x - px, ly);
            } else {
                const auto lx = pageView ? x - px : (c ? c->getXDisplayPosition() : 0) + x - px;
                hit = picture->isPointWithin(std::int64_t(std::trunc(double(lx) / scale)),
                                             std::int64_t(std::trunc(double(ly) / scale)));
            }
            if (hit)
                return picture;
        }
    }
    return {};
}

bool FTParagraphProxy::findPictureCoordinates(const FTPicture& picture, std::int64_t& x, std::int64_t& y) const {
    const auto p = getParent();
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The slice has no paragraph"));
    for (auto i = firstLine_; i <= lastLine_ && i < p->getLineCount(); ++i)
        if (const auto line = p->getLine(i); line->containsPicture(picture))
            return line->findPictureCoordinates(picture, x, y);
    // Both coordinates are zeroed on failure, so the caller never goes on with old values.
    x = 0, y = 0;
    return false;
}

void FTParagraphProxy::audit() {
    const auto p = getParent();
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The slice has no paragraph"));
    const auto d = doc();
    // Without a document the page number cannot be judged and passes.
    const bool pageOk = !d || (pageNumber >= 0 && pageNumber < d->getNumberOfPages());
    // In a paragraph of five lines the last valid index is 4. A slice never given lines, 0 to -1,
    // is reported as well.
    if (firstLine_ > lastLine_ || !pageOk || lastLine_ > p->getLineCount() - 1)
        qWarning().noquote() << (QStringLiteral("Slice %1 of paragraph %2 is out of order: lines %3 to %4 of %5, page %6")
                           .arg(id_)
                           .arg(p->getAbsoluteIndex())
                           .arg(firstLine_)
                           .arg(lastLine_)
                           .arg(p->getLineCount())
                           .arg(pageNumber));
}

} // namespace tv
