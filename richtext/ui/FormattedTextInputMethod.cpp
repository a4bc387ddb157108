// What an input method asks about the text besides editing it: where the
// caret's line stands, the line top at an index, the index under a point,
// and the font at an index. Indices are plain text indices here.
#include "richtext/ui/FormattedText.h"

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

// Turns a plain text index into a paragraph position and then into a line. On false, line and
// offsetInLine keep what the caller put in them.
bool FormattedText::TIC_GetLineAtCharacterIndex(FTDocument* document, std::int64_t index, fw::Ref<FTLine>& line,
                                                std::int64_t& offsetInLine) const {
    if (!document)
        return false;
    const auto position = TIC_GetInsertionOffsetFromOffset(index);
    const auto paragraph = position ? document->getParagraph(position->paragraph) : fw::Ref<FTParagraph>();
    if (!paragraph)
        return false;
    std::int64_t lineIndex = 0, inLine = 0;
    paragraph->findLine(0, position->offset, false, lineIndex, inLine);
    const auto found = paragraph->getLine(lineIndex);
    if (!found)
        return false;
    // An offset at or past the line's length loses that length once: 10 on a line of 10 becomes 0,
    // while line stays the one found.
    if (inLine >= found->getLength())
        inLine -= found->getLength();
    line = found;
    offsetInLine = inLine;
    return true;
}

std::optional<QRect> FormattedText::Event_RectForRange(fw::TextRange& range) {
    const auto d = getDoc();
    fw::Ref<FTLine> line;
    std::int64_t inLine = 0;
    // A null document makes this lookup fail, which is why d is used further down without a test
    // of its own.
    if (!TIC_GetLineAtCharacterIndex(d.get(), range.location, line, inLine) || !line)
        return std::nullopt;
    // The caller gets the shortened length back through range, which is cut at the end of its
    // first line: with a line of 20, an offset of 15 and a length of 10, 5 remain.
    if (line->getLength() - inLine < range.length)
        range.length = int(line->getLength() - inLine);
    // The rectangle stands at the caret as last drawn; the range only
    // chooses the line, and so the height.
    const auto slice = d->getInsertionPoint()->getCurrentProxyParagraph();
    const std::int64_t page = slice ? slice->getAbsolutePage() : 0;
    std::int64_t x = 0, y = 0;
    convertPageToDisplayCoordinates(page, TIC_xCaret, TIC_yCaret, x, y);
    const double s = scale;
    const double ds = getDisplayScale();
    const double a = double(xDisplayAlignmentOffset);
    // Outside page view the caret's page corner already stands scrolled,
    // which the conversion counts once more: that is given back here.
    const double v = double(vScrollValue);
    // Here the converted point is multiplied by the scale, but the alignment offset is scaled only
    // above 1. With ds 1, x 50 and a 30, s 2 gives 100 + 60 = 160, while s 0.5 gives 25 + 30 = 55.
    // Each cast drops its fraction, so regrouping the terms can shift the result.
    if (isPageViewMode() || isNormalViewMode()) {
        x = std::int64_t(s * double(x));
        y = std::int64_t(s * double(y));
        x = s > 1 ? std::int64_t(s * (a / ds)) + x : std::int64_t(a / ds) + x;
        // Page view takes no scroll term. In normal view with ds 1, s 2, y 100 and v 40, y becomes
        // 200 - 80 = 120, and the step below makes it 110.
        if (isNormalViewMode())
            y = s > 1 ? y - std::int64_t(s * (v / ds)) : y - std::int64_t(v / ds);
        if (s > 1)
            y = y - std::int64_t(5 * s);
    } else {
        x = std::int64_t(a / ds) + x;
        y = y - std::int64_t(v / ds);
    }
    return QRect(int(x), int(y), 0, int(line->getLineHeight(false, displayScale)));
}

int FormattedText::Event_BaselineAtIndex(int index) { return int(callBaseLineAtIndex(index)); }

// 0 also stands for a missing document, paragraph or line, so a caller cannot tell that from a
// line whose position is 0.
std::int64_t FormattedText::callBaseLineAtIndex(std::int64_t index) {
    const auto d = getDoc();
    if (!d)
        return 0;
    const auto position = TIC_GetInsertionOffsetFromOffset(index);
    const auto paragraph = d->getParagraph(position->paragraph);
    if (!paragraph)
        return 0;
    std::int64_t lineIndex = 0, inLine = 0;
    paragraph->findLine(0, position->offset, true, lineIndex, inLine);
    const auto line = paragraph->getLine(lineIndex);
    return line ? line->getYPos() : 0;
}

int FormattedText::Event_CharacterAtPoint(int x, int y) { return int(CallCharacterAtPoint(x, y)); }

std::int64_t FormattedText::CallCharacterAtPoint(std::int64_t x, std::int64_t y) {
    const auto d = getDoc();
    const auto found = d ? d->findCharacterOffset(x, y) : fw::Ref<FTInsertionOffset>();
    return found ? TIC_GetOffsetFromInsertionOffset(*found) : -1;
}

fw::Ref<FTStyleRun> FormattedText::TIC_GetStyleRunAtOffset(std::int64_t index) const {
    const auto d = getDoc();
    const auto position = d ? TIC_GetInsertionOffsetFromOffset(index) : fw::Ref<FTInsertionOffset>();
    const auto paragraph = position ? d->getParagraph(position->paragraph) : fw::Ref<FTParagraph>();
    if (!paragraph)
        return {};
    // The item found here is not final. One that starts at 1 with length 5 answers for offset 4,
    // but offset 5 meets the test below and goes to the item after it.
    const auto i = paragraph->findItem(position->offset, false);
    auto item = paragraph->getItem(i);
    if (!item)
        return {};
    // At an item's end the character that starts there is the next item's.
    if (position->offset >= item->getStartPosition() + item->getLength() - 1)
        item = paragraph->getItem(i + 1);
    // Empty when no item follows or the item is no style run; the font queries then answer with an
    // empty name and size 0.
    return item ? item.as<FTStyleRun>() : fw::Ref<FTStyleRun>();
}

QString FormattedText::Event_FontNameAtLocation(int index) { return CallFontNameAtLocation(index); }

QString FormattedText::CallFontNameAtLocation(std::int64_t index) {
    const auto run = TIC_GetStyleRunAtOffset(index);
    return run ? run->font() : QString();
}

int FormattedText::Event_FontSizeAtLocation(int index) { return int(callFontSizeAtLocation(index)); }

std::int64_t FormattedText::callFontSizeAtLocation(std::int64_t index) {
    const auto run = TIC_GetStyleRunAtOffset(index);
    return run ? run->fontSize() : 0;
}

void FormattedText::windowToScreenCoord(std::int64_t& x, std::int64_t& y) const {
    const QPoint at = mapToGlobal(QPoint(int(x), int(y)));
    x = at.x(), y = at.y();
}

// The surrounding text is the whole paragraph: if it starts at text index 40 with length 12, index
// 45 gives location 40 and length 12.
fw::TextRange FormattedText::Event_SurroundingRange(int index) {
    const auto d = getDoc();
    if (!d || index < 0)
        return {};
    const auto p = d->findParagraphAtTextIndex(index);
    const auto paragraph = d->getParagraph(p);
    return paragraph ? fw::TextRange{int(d->getTextIndexOfParagraph(p)), int(paragraph->getLength())}
                     : fw::TextRange{};
}

} // namespace tv
