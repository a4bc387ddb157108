// Drawing a composed line and the questions asked of it once drawn. The
// paragraph's slice places the line (its left for the alignment, its top);
// the line raises the control's line event, paints every item's background
// before any item's content (so a selection or mark never covers the text
// of the item before it), puts the pilcrow after its last item and records
// where it was drawn. Hit tests read that record: a line that was composed
// again or moved answers for its old place until it is drawn again.
#include <algorithm>
#include <climits>
#include <cmath>

#include <QPainter>

#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/core/TextMetrics.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

using FTUtilities::Int;

// Sets a run's paint range for the piece while a line draws it, and takes
// it off again (also when painting throws); a plain piece is drawn with the
// run's lines off for that time.
class PaintRange {
public:
    explicit PaintRange(const FTLine::Piece& piece) : PaintRange(piece, piece.from, piece.to) {}
    // A part of the piece as a reordered line shows it, in its direction.
    PaintRange(const FTLine::Piece& piece, const FTLine::Part& part) : PaintRange(piece, part.from, part.to) {
        item_.setPaintDirection(part.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, part.joinsBefore,
                                part.joinsAfter);
        directed_ = true;
        // A whole run too is painted as a range, whose selection the
        // direction places.
        if (part.rightToLeft && isKindOf<FTStyleRun>(piece.item) && !item_.hasPaintRange() && part.to >= part.from)
            item_.setPaintRange(part.from, part.to);
    }
    PaintRange(const FTLine::Piece& piece, std::int32_t from, std::int32_t to) : item_(*piece.item) {
        const auto* run = kindCast<FTStyleRun>(piece.item.get());
        if (run && (from > 1 || to < run->getLength()))
            item_.setPaintRange(from, std::max(to, from - 1));
        if (run && piece.plain && item_.hasLines()) {
            restore_ = true;
            underline_ = item_.underline, strike_ = item_.strikeThrough, marked_ = item_.marked;
            item_.clearLines();
        }
    }
    ~PaintRange() {
        item_.setPaintRange(0, 0);
        if (directed_)
            item_.setPaintDirection(Qt::LayoutDirectionAuto, false, false);
        if (restore_)
            item_.underline = underline_, item_.strikeThrough = strike_, item_.marked = marked_;
    }
    PaintRange(const PaintRange&) = delete;
    PaintRange& operator=(const PaintRange&) = delete;

private:
    FTObject& item_;
    bool directed_ = false;
    bool restore_ = false;
    bool underline_ = false, strike_ = false, marked_ = false;
};

const QString kPilcrow = QStringLiteral("\u00B6");
// The pilcrow's face: the platform's sans serif, as the font mapping gives it for "Arial".
const QString kPilcrowFont = QStringLiteral("Arial");

} // namespace

std::int64_t FTLine::draw(FTParagraphProxy& proxy, fw::Graphics& g, bool applyBeforeSpace, std::int64_t firstIndent,
                          std::int64_t page, double x, double lineTop, std::int64_t leftX, std::int64_t rightX,
                          std::int64_t alignment, bool printing, double scale, bool lastParagraph,
                          bool pilcrowSelected) {
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The line has no control"));
    c->callDrawLine(proxy, *this, g, applyBeforeSpace, firstIndent, page, x, lineTop, leftX, rightX, alignment,
                    printing, scale);
    // Measured at scale 1 whatever the display's: nothing is painted.
    if (pieces_.empty())
        return Int(getLineHeight(applyBeforeSpace, 1.0));
    const double ds = printing ? scale : c->getDisplayScale();
    if ((lineType_ == Line_Type::First || lineType_ == Line_Type::Only) && alignment == 1)
        x += double(firstIndent);
    if (!printing && drawsNothingNew(g, x, lineTop, applyBeforeSpace, ds))
        return std::int64_t(bottom) - top;
    drawBeforeSpace = applyBeforeSpace;
    selectPilcrow = pilcrowSelected;
    endOfDoc = lastParagraph;
    double a = getAscent(ds);
    if (applyBeforeSpace)
        a += FTUtilities::getScaledLength(beforeSpace_, ds, 72);
    const auto h = drawBackgrounds(g, x, lineTop, leftX, rightX, applyBeforeSpace, printing, scale);
    drawForegrounds(g, page, x, lineTop + a, leftX, rightX, printing, scale);
    xPos = heldPlace(Int(x));
    yPos = heldPlace(Int(lineTop + a));
    // The caret's place is measured between the baselines of the lines of
    // one slice as they were drawn.
    y = double(yPos);
    top = heldPlace(Int(lineTop));
    if (!c->isPageViewMode())
        top = heldPlace(Int(std::abs(double(c->getYDisplayPosition())) + double(top)));
    bottom = heldPlace(std::int64_t(top) + h);
    return h;
}

bool FTLine::drawsNothingNew(fw::Graphics& g, double x, double lineTop, bool applyBeforeSpace, double ds) const {
    auto& painter = g.painter();
    if (!painter.hasClipping())
        return false;
    const auto h = Int(getLineHeight(applyBeforeSpace, ds));
    double a = getAscent(ds);
    if (applyBeforeSpace)
        a += FTUtilities::getScaledLength(beforeSpace_, ds, 72);
    if (xPos != Int(x) || top != Int(lineTop) || std::int64_t(bottom) - top != h || drawBeforeSpace != applyBeforeSpace
        || yPos != Int(lineTop + a) || y != double(yPos))
        return false;
    // Glyphs and marks reach a little past the line's box; a whole line's
    // height more than that keeps clear of every pixel the line can paint.
    const QRectF clip = painter.clipBoundingRect();
    return lineTop + 2 * double(h) <= clip.top() || lineTop - double(h) >= clip.bottom();
}

void FTLine::moveDrawnPlace(std::int64_t page, std::int64_t dy) {
    for (const auto& p : pieces_)
        p.item->moveLastDrawn(page, yPos, yPos + dy);
    yPos = heldPlace(yPos + dy);
    y = double(yPos);
    top = heldPlace(top + dy);
    bottom = heldPlace(bottom + dy);
}

std::int64_t FTLine::drawBackgrounds(fw::Graphics& g, double x, double lineTop, std::int64_t leftX,
                                     std::int64_t rightX, bool applyBeforeSpace, bool printing, double scale) {
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The line has no control"));
    const double ds = printing ? scale : c->getDisplayScale();
    const double lineHeight = getLineHeight(applyBeforeSpace, ds);
    if (isReordered()) {
        Measures& m = sideBlock();
        const auto& parts = widthsAt(ds).parts;
        if (!printing)
            m.selected = false;
        for (const Part& part : parts) {
            const auto& item = pieces_[part.piece].item;
            {
                const PaintRange range(pieces_[part.piece], part);
                item->drawBackground(g, Int(x + part.x), Int(lineTop), leftX, rightX, lineTop, lineHeight, printing,
                                     scale);
            }
            if (!printing)
                noteSelectedPart(part);
        }
        if (!endOfDoc && !printing)
            handlePilcrow(g, Int(rightToLeft_ ? x : x + m.width), Int(lineTop), Int(lineHeight), ds, rightToLeft_);
        return Int(lineHeight);
    }
    // Each piece measured once per scale, left to right, as getWidth(ds,
    // cursor − x) would give it.
    const auto& widths = widthsAt(ds).pieces;
    double cursor = x;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const PaintRange range(pieces_[i]);
        pieces_[i].item->drawBackground(g, Int(cursor), Int(lineTop), leftX, rightX, lineTop, lineHeight, printing,
                                        scale);
        cursor += widths[i];
    }
    if (!endOfDoc && !printing)
        handlePilcrow(g, Int(cursor), Int(lineTop), Int(lineHeight), ds);
    return Int(lineHeight);
}

void FTLine::drawForegrounds(fw::Graphics& g, std::int64_t page, double x, double baselineY, std::int64_t leftX,
                             std::int64_t rightX, bool printing, double scale) {
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The line has no control"));
    const double ds = printing ? scale : c->getDisplayScale();
    if (isReordered()) {
        for (const Part& part : widthsAt(ds).parts) {
            const PaintRange range(pieces_[part.piece], part);
            pieces_[part.piece].item->drawForeground(g, page, Int(x + part.x), Int(baselineY), leftX, rightX,
                                                     beforeSpace_, afterSpace_, printing, scale);
        }
        return;
    }
    const auto& widths = widthsAt(ds).pieces;
    double cursor = x;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const PaintRange range(pieces_[i]);
        pieces_[i].item->drawForeground(g, page, Int(cursor), Int(baselineY), leftX, rightX, beforeSpace_,
                                        afterSpace_, printing, scale);
        cursor += widths[i];
    }
}

void FTLine::handlePilcrow(fw::Graphics& g, std::int64_t x, std::int64_t lineTop, std::int64_t lineHeight,
                           double scale, bool beforeX) {
    if (lineType_ != Line_Type::Last && lineType_ != Line_Type::Only)
        return;
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The line has no control"));
    g.setTextFont(kPilcrowFont);
    g.setTextSize(10 * scale);
    g.setBold(false);
    g.setItalic(false);
    const double w = fw::textMetrics().width(g.textSettings(), kPilcrow) + 1;
    if (beforeX)
        x = Int(double(x) - w);
    if (selectPilcrow) {
        const fw::Color box = c->focusState() ? c->highlightColor() : fw::rgb(0xDA, 0xDA, 0xDA);
        g.setDrawingColor(box.toQColor());
        g.fillRect(double(x), double(lineTop), w, double(lineHeight));
    }
    if (c->ShowPilcrows() && (c->ShowInvisibles() || selectPilcrow)) {
        if (lineType_ == Line_Type::Only && drawBeforeSpace)
            lineTop += Int(beforeSpace_ * scale * 72);
        g.setDrawingColor(c->InvisiblesColor().toQColor());
        g.drawText(kPilcrow, double(x), double(lineTop) + getAscent(scale));
    }
}

// --- selection ------------------------------------------------------------------------------

void FTLine::noteSelectedPart(const Part& part) {
    auto& item = *pieces_[part.piece].item;
    if (!item.isSelected())
        return;
    // Only a part holding selected characters drew a box of its own.
    if (part.length() > 0 && isKindOf<FTStyleRun>(pieces_[part.piece].item)) {
        std::int64_t s = 0, e = 0;
        item.getSelection(s, e);
        if (s > part.to || e < part.from)
            return;
    }
    std::int64_t ix = 0, iy = 0, iw = 0, ih = 0;
    item.getSelectionDimensions(ix, iy, iw, ih);
    Measures& m = sideBlock();
    if (!m.selected) {
        m.selected = true;
        m.selectX = ix, m.selectY = iy, m.selectRight = ix + iw, m.selectBottom = iy + ih;
        return;
    }
    m.selectX = std::min(m.selectX, ix);
    m.selectY = std::min(m.selectY, iy);
    m.selectRight = std::max(m.selectRight, ix + iw);
    m.selectBottom = std::max(m.selectBottom, iy + ih);
}

bool FTLine::getSelectionDimensions(std::int64_t& x, std::int64_t& y, std::int64_t& width,
                                    std::int64_t& height) const {
    x = y = INT32_MAX;
    width = height = 0;
    if (isReordered()) {
        // The selected parts may lie apart: the box spans them.
        if (!measures_ || !measures_->selected)
            return false;
        x = measures_->selectX, y = measures_->selectY;
        width = measures_->selectRight - x, height = measures_->selectBottom - y;
        return true;
    }
    bool any = false;
    for (const auto& p : pieces_) {
        if (!p.item->isSelected())
            continue;
        any = true;
        std::int64_t ix = 0, iy = 0, iw = 0, ih = 0;
        p.item->getSelectionDimensions(ix, iy, iw, ih);
        x = std::min(x, ix);
        y = std::min(y, iy);
        // Summed, not spanned: a line's selected items lie side by side.
        width += iw;
        height = std::max(height, ih);
    }
    return any;
}

// The line asks about its own pieces, not the whole items: a run wrapped
// over several lines is one item, and the lines it runs through are not
// all selected because part of it is (ExtendByLine's TheLinesASelectionStandsOn).
namespace {
// The item's selected characters, counted from 1 in the item, reach into
// its characters from … to.
bool pieceSelected(const FTLine::Piece& p, std::int64_t from, std::int64_t to) {
    if (p.length() == 0)
        return p.item->isSelected();
    std::int64_t start = 0, end = 0;
    p.item->getSelection(start, end);
    return start != -1 && start <= to && end >= from;
}
} // namespace

bool FTLine::isFirstPositionSelected() const {
    if (pieces_.empty())
        throw fw::OutOfBoundsException(QStringLiteral("The line has no items"));
    const auto& first = pieces_.front();
    return pieceSelected(first, first.from, first.from);
}

bool FTLine::isLastPositionSelected() const {
    if (pieces_.empty())
        throw fw::OutOfBoundsException(QStringLiteral("The line has no items"));
    const auto& last = pieces_.back();
    return pieceSelected(last, last.to, last.to);
}

bool FTLine::isLineSelected() const {
    // Only a last line of several counts its paragraph end; an only line
    // with nothing but its end selected answers false.
    if (lineType_ == Line_Type::Last && selectPilcrow)
        return true;
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [](const Piece& p) { return pieceSelected(p, p.from, p.to); });
}

// --- hit tests ------------------------------------------------------------------------------

bool FTLine::isPointInLine(std::int64_t x, std::int64_t y, bool verticalOnly) const {
    if (y < top || y > bottom)
        return false;
    // The width at scale 1 as composition left it, never measured here: a
    // line not measured (−1) holds no point.
    return verticalOnly || (double(x) >= double(xPos) && double(x) <= double(xPos) + width1());
}

template <typename Observe>
std::int64_t FTLine::searchOffset(double x, double scale, Observe&& observe) const {
    const auto n = length_;
    std::int64_t lo = 0, hi = n;
    std::int64_t probe = std::llround(double(n) / 2);
    while (lo <= hi) {
        const double m = std::floor(getOffsetWidth(probe, scale));
        observe(probe, m);
        if (x < m)
            hi = probe - 1;
        else if (x == m)
            break;
        else
            lo = probe + 1;
        probe = std::llround(double(lo + hi) / 2);
    }
    if (probe > hi)
        probe = hi;
    // Past the end the width stays the whole line's, so a place at or past
    // it rounds up to n + 1 and is settled below.
    const double leftW = getOffsetWidth(probe, scale);
    const double rightW = getOffsetWidth(probe + 1, scale);
    std::int64_t result = x - leftW >= (rightW - leftW) / 2 ? probe + 1 : probe;
    if (result > n)
        result = (lineType_ == Line_Type::Last || lineType_ == Line_Type::Only) ? n + 1 : n;
    return result;
}

std::int64_t FTLine::findOffset(double x, double scale) const {
    auto result = isReordered() ? reorderedOffset(x, scale) : searchOffset(x, scale, [](std::int64_t, double) {});
    // A click beyond a soft-returned line lands before the soft return.
    if (hasSoftReturn() && result == length_)
        result = length_ - 1;
    return std::max<std::int64_t>(result, 0);
}

std::int64_t FTLine::findOffsetLog(double x, double scale) const {
    auto& log = GeneralU::Log();
    log.Write(QStringLiteral("len=") + QString::number(length_) + QStringLiteral(" wid=") + QString::number(x));
    const auto result = searchOffset(x, scale, [&log](std::int64_t probe, double m) {
        log.Write(QStringLiteral("  ? ") + QString::number(probe) + QStringLiteral(":") + QString::number(m));
    });
    log.Flushln(QStringLiteral(" ret ") + QString::number(result), true);
    return result;
}

// --- pictures -------------------------------------------------------------------------------

bool FTLine::containsPicture(const FTPicture& picture) const {
    return std::any_of(pieces_.begin(), pieces_.end(), [&](const Piece& p) {
        return p.item.get() == static_cast<const FTObject*>(&picture) || p.item->getId() == picture.getId();
    });
}

bool FTLine::findPictureCoordinates(const FTPicture& picture, std::int64_t& x, std::int64_t& y) const {
    for (const auto& p : pieces_)
        if (p.item->getId() == picture.getId()) {
            std::int64_t page = 0;
            p.item->getLastDrawnCoordinates(page, x, y);
            return true;
        }
    x = 0, y = 0;
    return false;
}

} // namespace tv
