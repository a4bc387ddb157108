// Which of a page's drawn lines a composition only moved: after a typed key
// grows or shrinks its paragraph, the lines below it on its page are often
// the same lines one height change lower or higher, so their pixels can be
// moved on the display instead of being drawn again. And which lines of the
// typed paragraph itself come out as they were drawn: its composition makes
// every line anew, but most of them hold the same characters at the same
// place, and those need no drawing.
#include <algorithm>
#include <limits>

#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

namespace {

using FTUtilities::Int;

// Its pixels are its own: no paragraph decoration spans it, no host draws an item of it.
bool movable(const FTParagraph& p, const FTLine& line) {
    if (p.hasBackground() || p.useBoxes() || p.useBars())
        return false;
    return std::none_of(line.pieces().begin(), line.pieces().end(),
                        [](const FTLine::Piece& piece) { return kindCast<FTCustom>(piece.item.get()) != nullptr; });
}

} // namespace

// A ranged page works the index out from the slice's paragraph, a page that lists its slices
// searches by address. Both answer for this very object only: another slice of the same paragraph
// gives -1, which makes the two line walks below return empty.
std::int64_t FTPage::indexOf(const FTParagraphProxy& slice) const {
    if (ranged_) {
        const auto p = slice.getParent();
        const auto i = p ? rangeIndex(*p) : -1;
        // The paragraph's index alone proves nothing about the slice, so hasParagraphAt confirms
        // that this one stands there.
        return i >= 0 && hasParagraphAt(i, slice) ? i : -1;
    }
    const auto at = std::find_if(paragraphs_.begin(), paragraphs_.end(), [&](const auto& s) { return s.get() == &slice; });
    return at == paragraphs_.end() ? -1 : std::int64_t(at - paragraphs_.begin());
}

// The result is all or nothing: one slice or line off its recorded place gives an empty list,
// because linesMovedAfter relies on the recorded rows being what the display shows. It has to be
// taken before the page is composed again.
std::vector<FTPage::DrawnLine> FTPage::drawnLinesAfter(const FTParagraphProxy& slice) const {
    const auto at = indexOf(slice);
    if (at < 0 || slice.getDrawnHeight() < 0)
        return {};
    std::vector<DrawnLine> lines;
    // py is rebuilt from recorded heights, not from a fresh layout, so a gap or overlap between
    // two slices shows up as a mismatch with the next slice's drawn top.
    double py = slice.getDrawnTop() + double(slice.getDrawnHeight());
    for (auto i = at + 1; i < getParagraphCount(); ++i) {
        // A slice not made yet was never drawn.
        const auto* held = heldParagraph(i);
        if (!held)
            return {};
        const auto& s = *held;
        const auto p = s.getParent();
        if (!p || s.getDrawnHeight() < 0 || s.getDrawnTop() != py)
            return {};
        for (auto j = s.getLineStart(); j <= s.getLineEnd() && j < p->getLineCount(); ++j) {
            const auto line = p->getLine(j);
            const auto h = Int(line->getLineHeight(s.drawsBeforeSpace(), 1.0));
            // py keeps the fraction of the slice's top while the lines record whole rows, so only
            // the comparison goes through Int.
            if (line->top != Int(py) || std::int64_t(line->bottom) - line->top != h || line->drawBeforeSpace != s.drawsBeforeSpace())
                return {};
            // The reference keeps the old line alive, so the later comparison by identity cannot
            // mistake a new line for it.
            lines.push_back({line, line->top, line->bottom, s.drawsBeforeSpace()});
            py += double(h);
        }
    }
    return lines;
}

// With dy 20, a line recorded at rows 100 to 120 counts as moved if it now starts at 120 and is
// still 20 high. The rows returned stay the old ones, 100 to 120; the new place is those plus dy.
// The first mismatch ends the run, so the moved lines form one unbroken block.
FTPage::MovedLines FTPage::linesMovedAfter(const FTParagraphProxy& slice, double top, std::int64_t height,
                                           const std::vector<DrawnLine>& before, std::int64_t dy) const {
    MovedLines moved;
    const auto at = indexOf(slice);
    if (at < 0 || before.empty())
        return moved;
    double py = top + double(height);
    // Only as far as the lines drawn before reach: the slices past them are not asked for.
    for (auto i = at + 1; i < getParagraphCount() && moved.count < before.size(); ++i) {
        const auto held = getParagraph(i);
        const auto p = held ? held->getParent() : fw::Ref<FTParagraph>();
        if (!p)
            return moved;
        const auto& s = *held;
        // The flag has to be settled before the heights are measured, since the space before is
        // part of a line's height.
        bool flag = i != 0;
        p->checkSpaceApply(flag);
        for (auto j = s.getLineStart(); j <= s.getLineEnd() && j < p->getLineCount(); ++j) {
            const auto line = p->getLine(j);
            const auto h = Int(line->getLineHeight(flag, 1.0));
            // The outer loop tests this only between slices; a slice with more lines than are left
            // would otherwise index past the end of before.
            if (moved.count >= before.size())
                return moved;
            const auto& was = before[moved.count];
            if (was.line != line || was.beforeSpace != flag || was.bottom - was.top != h || was.top + dy != Int(py)
                || !movable(*p, *line))
                return moved;
            if (moved.count == 0)
                moved.top = was.top;
            moved.bottom = was.bottom;
            ++moved.count;
            py += double(h);
        }
    }
    return moved;
}

namespace {

// The text and the marks are copied because the item may be the same object after an edit, so its
// identity alone would not show a change.
FTPage::DrawnLook::Piece lookOf(const FTLine::Piece& piece) {
    const auto* run = kindCast<FTStyleRun>(piece.item.get());
    return {piece.item, piece.text(), piece.plain, run && run->misspelled};
}

bool samePieces(const FTLine& line, const std::vector<FTPage::DrawnLook::Piece>& was) {
    const auto& pieces = line.pieces();
    if (pieces.size() != was.size())
        return false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto now = lookOf(pieces[i]);
        if (now.item != was[i].item || now.plain != was[i].plain || now.misspelled != was[i].misspelled
            || now.text != was[i].text)
            return false;
    }
    return true;
}

} // namespace

// Entry k describes the slice's line getLineStart() + k, the pairing adoptUnchangedLines uses.
std::vector<FTPage::DrawnLook> FTPage::drawnLooks(const FTParagraphProxy& slice) {
    std::vector<DrawnLook> looks;
    const auto p = slice.getParent();
    if (!p)
        return looks;
    for (auto j = slice.getLineStart(); j <= slice.getLineEnd() && j < p->getLineCount(); ++j) {
        const auto line = p->getLine(j);
        DrawnLook look{.xPos = line->xPos,
                       .yPos = line->yPos,
                       .top = line->top,
                       .bottom = line->bottom,
                       .y = line->y,
                       .beforeSpace = line->drawBeforeSpace,
                       .endOfDoc = line->endOfDoc,
                       .selectPilcrow = line->selectPilcrow,
                       .lineType = std::int64_t(line->getLineType()),
                       .width = line->getWidth(1.0),
                       .ascent = line->getAscent(1.0),
                       .pieces = {}};
        look.pieces.reserve(line->pieces().size());
        for (const auto& piece : line->pieces())
            look.pieces.push_back(lookOf(piece));
        looks.push_back(std::move(look));
    }
    return looks;
}

// Three 20 px lines from 100, the middle one edited: at equal height the outer two are adopted and
// the result is (120, 140). If the middle grows to 25, the third starts at 145 instead of 140, is
// not adopted, and the result is (120, 165).
std::pair<double, double> FTPage::adoptUnchangedLines(const FTParagraphProxy& slice, double top, bool beforeSpace,
                                                      const std::vector<DrawnLook>& before,
                                                      const std::vector<std::int64_t>& redrawn) {
    // The range starts inverted, so from stays above to until the first take.
    double from = std::numeric_limits<double>::infinity(), to = -from;
    const auto take = [&](double a, double b) {
        from = std::min(from, a);
        to = std::max(to, b);
    };
    const auto p = slice.getParent();
    if (!p)
        return {top, top};
    const bool endOfDoc = [&] {
        const auto d = p->doc();
        return d && p->getAbsoluteIndex() == d->getParagraphCount() - 1;
    }();
    double py = top;
    std::size_t k = 0;
    for (auto j = slice.getLineStart(); j <= slice.getLineEnd() && j < p->getLineCount(); ++j, ++k) {
        const auto line = p->getLine(j);
        const auto h = Int(line->getLineHeight(beforeSpace, 1.0));
        bool same = k < before.size() && movable(*p, *line)
                    && std::find(redrawn.begin(), redrawn.end(), std::int64_t(k)) == redrawn.end();
        if (same) {
            const auto& was = before[k];
            // The comparisons are exact, doubles included: a needless mismatch costs one redraw, a
            // wrong match would leave stale pixels.
            same = was.top == Int(py) && was.bottom - was.top == h && was.beforeSpace == beforeSpace
                   && was.y == double(was.yPos) && was.endOfDoc == endOfDoc && was.selectPilcrow == p->selectPilcrow
                   && was.lineType == std::int64_t(line->getLineType()) && was.width == line->getWidth(1.0)
                   && was.ascent == line->getAscent(1.0) && samePieces(*line, was.pieces);
        }
        if (same) {
            const auto& was = before[k];
            line->xPos = was.xPos;
            line->yPos = was.yPos;
            line->y = was.y;
            line->top = was.top;
            line->bottom = was.bottom;
            line->drawBeforeSpace = was.beforeSpace;
            line->endOfDoc = was.endOfDoc;
            line->selectPilcrow = was.selectPilcrow;
        } else {
            // Both places count: the new rows need painting, and the old ones still show the
            // former line.
            take(py, py + double(h));
            if (k < before.size())
                take(double(before[k].top), double(before[k].bottom));
        }
        py += double(h);
    }
    // When the paragraph lost lines, the rows of those left over are stale too.
    for (; k < before.size(); ++k)
        take(double(before[k].top), double(before[k].bottom));
    // No line changed, so the range is empty and sits at the slice's top.
    if (from > to)
        return {top, top};
    return {from, to};
}

} // namespace tv
