// Where the caret stands in a paragraph's lines, which line holds an
// offset, and how far the document's selection covers the paragraph. A
// paragraph of alignment None is placed like a left-aligned one, as it is
// drawn and hit-tested.
#include <cmath>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"

namespace tv {

// With no composed line the outputs are left as passed. The caller must also set x beforehand: for
// a caret with bias on a line that is not reordered, x is not assigned, and the alignment offset
// is added to the value passed in.
void FTParagraph::getInsertionPoint(std::int64_t firstLine, FTInsertionPoint& caret, double& x, double& y,
                                    double& ascent, double& descent) const {
    if (getLineCount() == 0)
        return;
    const auto c = parentControl();
    const double s = c ? c->getDisplayScale() : 1;
    const auto at = caret.getOffset();
    std::int64_t L = 0, k = 0;
    findLine(firstLine, at->offset, at->bias, L, k);
    const auto& line = *lines()[size_t(L)];
    // A reordered line places even its start by the order it is shown in.
    if (!caret.getBias() || line.isReordered())
        x = line.getOffsetWidth(k, s);
    const auto first = getLine(std::max<std::int64_t>(firstLine, 0));
    y = double(line.getYPos() - (first ? first->getYPos() : 0));
    // A caret without a slice counts as on the first slice of its page.
    if (const auto slice = caret.getCurrentProxyParagraph(); slice && !slice->isFirstParagraphOnPage())
        y += getBeforeParagraphSpaceLength() * s;
    // A paragraph that starts at the right gets its offset from rightStartOffset alone; the
    // alignment is not looked at.
    if (startsAtRight()) {
        x += rightStartOffset(L, line, s);
    } else {
        switch (getAlignment()) {
        case Alignment_Type::Center:
            // The first line is centred in its own width, after the indent: indent 20, width 300
            // and a line of 200 give 20 + 50 = 70. A later line of 200 in a wrap width of 320
            // gives 60.
            if (L == 0)
                x += getFirstIndentWidth(s) + std::round((getFirstLineWidth(s) - line.getWidth(s)) / 2);
            else
                x += std::round((getWrapWidth() * s - line.getWidth(s)) / 2);
            break;
        case Alignment_Type::Right:
            // Only the wrap width is rounded: 300.4 with a line of 120 gives 180. The first indent
            // is not added here.
            x += std::round(getWrapWidth() * s) - line.getWidth(s);
            break;
        default:
            if (L == 0)
                x += getFirstIndentWidth(s);
            break;
        }
    }
    ascent = line.getOffsetAscent(k, s);
    descent = line.getOffsetDescent(k, s);
}

std::int64_t FTParagraph::getInsertionLine(std::int64_t offset, bool bias, std::int64_t& lineOffset) const {
    std::int64_t line = 0;
    findLine(0, offset, bias, line, lineOffset);
    return line;
}

// Measured from the line's own start, without the indent or alignment that getInsertionPoint adds,
// and cut to a whole number toward zero. Without a line the result is 0.
std::int64_t FTParagraph::getCaretOffset(std::int64_t offset, bool bias) const {
    std::int64_t L = 0, k = 0;
    findLine(0, offset, bias, L, k);
    const auto line = getLine(L);
    const auto c = parentControl();
    return line ? std::int64_t(std::trunc(line->getOffsetWidth(k, c ? c->getDisplayScale() : 1))) : 0;
}

std::int64_t FTParagraph::findOffsetInLine(std::int64_t line, std::int64_t x, double scale) const {
    const auto l = getLine(line);
    return l ? l->findOffset(double(x), scale) : 0;
}

// Compares paragraph indexes alone, both ends included, so a range that starts and ends at one
// offset of this paragraph counts too.
bool FTParagraph::hasSelection() const {
    const auto d = doc();
    if (!d)
        return false;
    fw::Ref<FTInsertionOffset> start, end;
    d->getSelectionRange(start, end);
    return start && end && start->paragraph <= index_ && index_ <= end->paragraph;
}

// Counts the characters before the selection. The item's first is counted from 1: after an item of
// 5, a selection from the second character of the next gives 5 + 2 - 1 = 6. With nothing selected
// the sum of all item lengths comes back.
std::int64_t FTParagraph::getSelectionStartOffset() const {
    std::int64_t sum = 0;
    for (const auto& item : items_) {
        if (item->isSelected()) {
            std::int64_t first = 0, last = 0;
            item->getSelection(first, last);
            return sum + first - 1;
        }
        sum += item->getLength();
    }
    return sum;
}

// Works from the back, taking what follows the last selected item's selection off the length. With
// items of 5 and 4 and a selection ending at 3 in the second, the tail is 1 and the result 8.
std::int64_t FTParagraph::getSelectionEndOffset() const {
    std::int64_t tail = 0;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        const auto& item = *it;
        if (item->isSelected()) {
            std::int64_t first = 0, last = 0;
            item->getSelection(first, last);
            tail += item->getLength() - last;
            break;
        }
        tail += item->getLength();
    }
    return getLength() - tail;
}

// Items of no length are passed over, so an empty run at the front does not decide the answer.
bool FTParagraph::isFirstPositionSelected() const {
    for (const auto& item : items_)
        if (item->getLength() > 0)
            return item->isFirstPositionSelected();
    return false;
}

bool FTParagraph::isLastPositionSelected() const {
    return !items_.empty() && items_.back()->isLastPositionSelected();
}

// Tests the two outer items and not those between, which relies on the selection being one
// unbroken range.
bool FTParagraph::isAllSelected() const {
    return !items_.empty() && items_.front()->isFirstPositionSelected() && items_.back()->isLastPositionSelected();
}

// Moves a start off blanks. At the paragraph's very start nothing moves, so leading spaces stay.
// Positions count from 1: in "ab  cd" a start at 3 moves on to 5. If no character fits, both
// arguments keep their values.
void FTParagraph::trimStartPosition(std::int64_t& index, std::int64_t& inside) const {
    if (index == 0 && inside == 0)
        return;
    auto p = getPosition(index, inside);
    const QString t = getText(true);
    const auto code = [&](std::int64_t pos) { return t.at(qsizetype(pos - 1)).unicode(); };
    // Right-aligned text searches backwards and starts just after the last character above 32: in
    // "ab  cd" a start at 4 becomes 3, so the blanks stay with what follows.
    if (getAlignment() == Alignment_Type::Right) {
        for (; p >= 1; --p)
            if (p <= t.size() && code(p) > 32) {
                getIndexOffsetFromPosition(p + 1, index, inside);
                return;
            }
        return;
    }
    for (; p >= 1 && p <= getLength() && p <= t.size(); ++p) {
        // A tab or a code 0 stops the search though neither is above 32, so neither is skipped as
        // a blank.
        const auto ch = code(p);
        if (ch > 32 || ch == 9 || ch == 0) {
            getIndexOffsetFromPosition(p, index, inside);
            return;
        }
    }
}

// Moves an end to a word boundary. An end at the paragraph's end or outside the text is kept.
void FTParagraph::trimEndPosition(std::int64_t startIndex, std::int64_t startInside, std::int64_t& endIndex,
                                  std::int64_t& endInside) const {
    const auto p = getPosition(endIndex, endInside);
    const QString t = getText(true);
    const auto n = std::int64_t(t.size());
    if (p == getLength() || p < 1 || p > n)
        return;
    // Positions count from 1 and the string from 0, so t.at(p) is the character after p. If that
    // is missing or has code 0, the end stays.
    if (p + 1 > n || t.at(qsizetype(p)).unicode() == 0)
        return;
    const auto at = [&](std::int64_t pos) { return t.mid(qsizetype(pos - 1), 1); };
    // Left-aligned text takes the whole row of spaces in: in "ab   cd" an end at 3 moves to 5. A
    // tab at the end stops this, and spaces running to the end of the text leave the end unmoved.
    if (isSpace(at(p)) && getAlignment() == Alignment_Type::Left) {
        if (at(p) == QLatin1String("\t"))
            return;
        for (auto q = p + 1; q <= n; ++q)
            if (!isSpace(at(q))) {
                getIndexOffsetFromPosition(q - 1, endIndex, endInside);
                return;
            }
        return;
    }
    const auto ps = getPosition(startIndex, startInside);
    // Goes back to the nearest space, but not before the start: in "one two" an end at 6 becomes
    // 4, leaving "two" whole. Without a space in that range the end stays, inside the word.
    for (auto q = p; q >= ps && q >= 1; --q) {
        if (!isSpace(at(q)))
            continue;
        if (getAlignment() != Alignment_Type::Right) {
            getIndexOffsetFromPosition(q, endIndex, endInside);
            return;
        }
        // Right-aligned text drops the spaces as well, so the same example ends at 3. If there are
        // just spaces back to the start, the end stays on the space found first.
        for (auto r = q; r >= ps && r >= 1; --r)
            if (!isSpace(at(r))) {
                getIndexOffsetFromPosition(r, endIndex, endInside);
                return;
            }
        getIndexOffsetFromPosition(q, endIndex, endInside);
        return;
    }
}

} // namespace tv
