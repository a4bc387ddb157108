// Which of a page's drawn lines a composition only moved: after a typed key
// grows or shrinks its paragraph, the lines below it on its page are often
// the same lines one height change lower or higher, so their pixels can be
// moved on the display instead of being drawn again.
#include <algorithm>

#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTCustom.h"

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

std::vector<FTPage::DrawnLine> FTPage::drawnLinesAfter(const FTParagraphProxy& slice) const {
    const auto at = std::find_if(paragraphs_.begin(), paragraphs_.end(), [&](const auto& s) { return s.get() == &slice; });
    if (at == paragraphs_.end() || slice.getDrawnHeight() < 0)
        return {};
    std::vector<DrawnLine> lines;
    double py = slice.getDrawnTop() + double(slice.getDrawnHeight());
    for (auto it = at + 1; it != paragraphs_.end(); ++it) {
        const auto& s = **it;
        const auto p = s.getParent();
        if (!p || s.getDrawnHeight() < 0 || s.getDrawnTop() != py)
            return {};
        for (auto j = s.getLineStart(); j <= s.getLineEnd() && j < p->getLineCount(); ++j) {
            const auto line = p->getLine(j);
            const auto h = Int(line->getLineHeight(s.drawBeforeSpace, 1.0));
            if (line->top != Int(py) || line->bottom - line->top != h || line->drawBeforeSpace != s.drawBeforeSpace)
                return {};
            lines.push_back({line, line->top, line->bottom, s.drawBeforeSpace});
            py += double(h);
        }
    }
    return lines;
}

FTPage::MovedLines FTPage::linesMovedAfter(const FTParagraphProxy& slice, double top, std::int64_t height,
                                           const std::vector<DrawnLine>& before, std::int64_t dy) const {
    MovedLines moved;
    const auto at = std::find_if(paragraphs_.begin(), paragraphs_.end(), [&](const auto& s) { return s.get() == &slice; });
    if (at == paragraphs_.end() || before.empty())
        return moved;
    double py = top + double(height);
    for (auto it = at + 1; it != paragraphs_.end(); ++it) {
        const auto& s = **it;
        const auto p = s.getParent();
        if (!p)
            return moved;
        bool flag = it != paragraphs_.begin();
        p->checkSpaceApply(flag);
        for (auto j = s.getLineStart(); j <= s.getLineEnd() && j < p->getLineCount(); ++j) {
            const auto line = p->getLine(j);
            const auto h = Int(line->getLineHeight(flag, 1.0));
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

} // namespace tv
