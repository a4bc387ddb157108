// Drawing a paragraph's slice on its page: the paragraph's background for
// the slice's height, the lines placed by the alignment, the bars and rules
// of paragraphs that use them, and last the caret. A paragraph of alignment
// None (the value an element without "a" reads) is drawn like a
// left-aligned one: drawing nothing would leave its text invisible and
// uneditable.
#include <algorithm>
#include <cmath>

#include "framework/core/Graphics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTTabStops.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {

using FTUtilities::Int;

} // namespace

// The flag goes through checkSpaceApply before setDrawBeforeSpace stores it, because drawLines and
// drawBackground read the stored flag and not this argument. The returned height is the sum of the
// heights the lines reported while they were drawn.
std::int64_t FTParagraphProxy::drawPageView(fw::Graphics& g, bool applyBeforeSpace, double y, FTInsertionPoint* caret,
                                            bool printing, double scale) {
    const auto p = getParent();
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The slice has no paragraph"));
    p->checkSpaceApply(applyBeforeSpace);
    setDrawBeforeSpace(applyBeforeSpace);
    const auto height = drawLines(g, y, printing, scale, caret);
    if (!printing) {
        // Only a screen pass records where the slice stands. A print pass has a scale and a y of
        // its own, and would overwrite the place held for the screen.
        Drawn& d = drawn();
        d.top = y;
        d.height = held(height);
    }
    return height;
}

// Measures the slice without drawing it. The loop has the same bounds as the one in drawLines, and
// the two must stay in step. The flag comes in by reference, unlike in the draw methods, and
// nothing is stored in the slice.
std::int64_t FTParagraphProxy::heightAsDrawn(bool& applyBeforeSpace) const {
    const auto p = getParent();
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The slice has no paragraph"));
    p->checkSpaceApply(applyBeforeSpace);
    // Each line answers its whole-pixel height with the slice's flag.
    std::int64_t sum = 0;
    for (auto j = firstLine_; j <= lastLine_ && j < p->getLineCount(); ++j)
        sum += Int(p->getSpacedLineHeight(j, applyBeforeSpace));
    return sum;
}

// The scale of 1.0 is only a filler: drawLines takes the control's display scale whenever it is
// not printing. Unlike drawPageView, this leaves the recorded top and height alone.
std::int64_t FTParagraphProxy::drawNormalView(fw::Graphics& g, bool applyBeforeSpace, double y,
                                              FTInsertionPoint* caret) {
    const auto p = getParent();
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The slice has no paragraph"));
    p->checkSpaceApply(applyBeforeSpace);
    setDrawBeforeSpace(applyBeforeSpace);
    return drawLines(g, y, false, 1.0, caret);
}

// Walks the slice's lines downwards, moving y by the height each line reports, and returns the sum
// of those heights. A paragraph with no lines gives 0 and draws nothing, not even its background
// or the caret.
std::int64_t FTParagraphProxy::drawLines(fw::Graphics& g, double y, bool printing, double scale,
                                         FTInsertionPoint* caret) {
    const auto p = getParent();
    const auto c = parentControl();
    const auto d = doc();
    if (!p || !c || !d)
        throw fw::NilObjectException(QStringLiteral("The slice has no paragraph, control or document"));
    // The scale argument counts only on paper. Lengths below are multiplied by s, while the raw
    // scale is handed on together with the printing flag, so that drawBackground can make the same
    // choice.
    const double s = printing ? scale : c->getDisplayScale();
    if (p->getLineCount() == 0)
        return 0;
    const bool isLast = p->getAbsoluteIndex() == d->getParagraphCount() - 1;
    double L = (p->getLeftMarginWidth() + d->getLeftMarginWidth()) * s;
    // The horizontal scroll position moves the lines on screen, never on paper.
    if (!printing && !c->isPageViewMode())
        L += double(c->getXDisplayPosition());
    // F, R and W are already scaled, as L is, and must not be multiplied by s again.
    const double F = p->getFirstIndentWidth(s);
    const double R = (d->getPageWidthLength() - d->getRightMarginWidth()) * s;
    const double W = p->getWrapWidth() * s;
    // This has to come before drawBackground, which reads getXPosition to place the box fills.
    setXPosition(L);
    const double xPos = L;
    if (c->isPageViewMode())
        setYPosition(y);
    // The fill goes down before the lines, or it would cover their text.
    if (firstLine_ <= lastLine_)
        drawBackground(g, Int(xPos), Int(y), printing, scale);
    const auto first = p->getLine(firstLine_);
    // The caret's origin is the left edge and baseline of the slice's first line, taken now
    // because the loop moves y. The 1 added here is taken off again in drawInsertionPoint.
    const double caretX = L + 1;
    const double caretY = y + (first ? first->getAscent(s) : 0);
    // A right-to-left paragraph aligned to its start stands at the right.
    const bool atRight = p->startsAtRight();
    const auto alignment = atRight ? FTParagraph::Alignment_Type::Right : p->drawnAlignment();
    // A right-to-left paragraph moved to the right has the alignment Right by now, so it gets no
    // bars even if it uses them.
    const bool bars = alignment == FTParagraph::Alignment_Type::Left && p->useBars();
    const auto stops = p->getTabStops();
    const double m = p->getLeftMargin();
    const double top = y;
    std::int64_t sum = 0;
    for (auto j = firstLine_; j <= lastLine_ && j < p->getLineCount(); ++j) {
        const auto line = p->getLine(j);
        double x = L;
        const double w = line->getWidth(s);
        if (atRight)
            x = L + p->rightStartOffset(j, *line, s);
        else if (alignment == FTParagraph::Alignment_Type::Center)
            x = std::max(L, j == 0 ? L + F + (W - F - w) / 2 : L + (W - w) / 2);
        else if (alignment == FTParagraph::Alignment_Type::Right)
            x = L + W - w;
        const auto h = line->draw(*this, g, drawsBeforeSpace(), Int(F), pageNumber, x, y, Int(L), Int(R),
                                  std::int64_t(alignment), printing, scale, isLast, p->selectPilcrow);
        if (bars && stops) {
            if (line->isToken())
                stops->drawRules(g, *line, xPos, m, s);
            // Bars span the whole slice, so they wait for its last line, when the bottom is known.
            // The top box rule needs the paragraph's first line in this slice and the bottom rule
            // its last, so a paragraph divided between two slices gets no rule at the division.
            if (j == lastLine_) {
                const double bottom = y + line->getHeight(s);
                stops->drawBars(g, xPos, m, top, bottom, s);
                stops->drawBoxBars(g, xPos, m, top, bottom, s);
                if (firstLine_ == 0)
                    stops->drawBoxRule(g, xPos, m, top, s);
                if (lastLine_ == p->getLineCount() - 1)
                    stops->drawBoxRule(g, xPos, m, bottom, s);
            }
        }
        y += double(h);
        sum += h;
    }
    drawInsertionPoint(g, caretX, caretY, R, caret);
    return sum;
}

// Returns quietly where drawLines would throw. Box fills are painted first and the paragraph's own
// colour after them, and either can be present without the other.
void FTParagraphProxy::drawBackground(fw::Graphics& g, std::int64_t x, std::int64_t y, bool printing, double scale) {
    const auto p = getParent();
    const auto c = parentControl();
    const auto d = doc();
    if (!p || !c || !d)
        return;
    const bool background = p->hasBackground();
    const bool boxes = p->useBoxes();
    if (!background && !boxes)
        return;
    if (!printing)
        scale = c->getDisplayScale();
    // The height depends on the stored before-space flag, so setDrawBeforeSpace must have run for
    // this pass.
    double height = getHeight(drawsBeforeSpace(), scale);
    if (boxes)
        if (const auto stops = p->getTabStops())
            stops->drawBoxBackgrounds(g, getXPosition(), p->getLeftMargin(), double(y), height, scale);
    if (!background)
        return;
    // The last paragraph on a page leaves its after-space unfilled except for one unit: a space of
    // 12 at scale 1 takes 11 off the height.
    if (c->WordParagraphBackground() && isLastParagraphOnPage())
        height -= (p->getAfterParagraphSpaceLength() - 1) * scale;
    g.setDrawingColor(p->getBackgroundColor().toQColor());
    double u = 0;
    if (c->isSingleViewMode()) {
        x = Int(d->getLeftMarginWidth());
        u = double(c->getDisplayWidth());
    } else {
        u = double(Int(p->getWrapWidth()));
    }
    // From here to the fill, x is in scaled pixels but u is not: u is multiplied by scale only in
    // fillRect.
    if (p->getFirstIndent() < 0) {
        // A hanging first line: the fill reaches out to it.
        const double k = p->getFirstIndent() * 72;
        // k is negative, so adding it moves x left and subtracting it widens the fill, which keeps
        // the right edge in place. An indent of -0.5 gives k = -36: at scale 2, x moves 72 left
        // and the width grows by 72.
        x = Int(double(x) + k * scale);
        u = double(Int(u - k));
    }
    g.fillRect(double(x - 2), double(y), 4 + u * scale, height);
}

void FTParagraphProxy::drawInsertionPoint(fw::Graphics& g, double x, double y, double rightLimit,
                                          FTInsertionPoint* caret) {
    const auto c = parentControl();
    const auto d = doc();
    if (!c || !d || c->ReadOnly() || !caret || d->isInResizeMode() || !c->focusState())
        return;
    // Several slices may show one paragraph, and the caret belongs to the one whose id matches its
    // current slice.
    const auto slice = caret->getCurrentProxyParagraph();
    if (!slice || slice->getProxyId() != id_)
        return;
    if (d->isSelected())
        return;
    const auto p = getParent();
    if (!p)
        return;
    double dx = 0, dy = 0, a = 0, descent = 0;
    p->getInsertionPoint(firstLine_, *caret, dx, dy, a, descent);
    double cx = x + dx - 1;
    const double cy = y + dy;
    // A caret past the text's right edge is held just inside it, for instance after trailing
    // spaces.
    if (cx > rightLimit - 1)
        cx = rightLimit - 1;
    // The input position and the caret's place are reported before the caret state is looked at,
    // so they stay current even when the stroke is not painted.
    c->setTextInputCaret(Int(cx), Int(cy - a));
    const int pen = c->IsHiDPT() ? 2 : 1;
    // The line's pixels with its pen's width and the smoothing around them.
    caret->notePlaceInPage(QRectF(cx - 2, cy - a - 2, pen + 4, a + descent + pen + 4));
    if (caret->getCaretState()) {
        g.setDrawingColor(c->CaretColor().toQColor());
        g.setPenHeight(pen);
        g.setPenWidth(pen);
        g.drawLine(cx, cy + descent, cx, cy - a);
    }
    const auto at = caret->getOffset();
    std::int64_t line = 0, lineOffset = 0;
    p->findLine(firstLine_, at->offset, at->bias, line, lineOffset);
    if (line < 0 || line >= p->getLineCount())
        return;
    // At the end of its line the caret hints that Tab would complete the
    // word before it.
    if (const auto l = p->getLine(line); l && lineOffset >= l->getLength() && c->hasAutoCompleteOptions()) {
        g.setDrawingColor(QColor(0x66, 0x66, 0x66));
        g.drawText(QStringLiteral("..."), cx, cy);
    }
    if (c->IsHiDPT())
        c->PositionAutoCompleteWindow(Int(cx * 0.5), Int(cy * 0.5 - a));
    else
        c->PositionAutoCompleteWindow(Int(cx), Int(cy - a));
}

} // namespace tv
