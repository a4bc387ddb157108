// A paragraph handed to the RTF writer: a new paragraph with its page
// break, style, direction, alignment, spaces, margins and background, its tab stops,
// the character formatting of an empty paragraph (so that an empty line
// keeps its font and size), then each item writing itself.
#include <cmath>

#include "framework/core/Numbers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStops.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/rtf/RTFUtilities.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

void FTParagraph::getRTF(RTFWriter& writer) const {
    writer.newParagraph();
    if (pa->pageBreak)
        writer.setPageBreak();
    if (pa->paragraphStyle > 0)
        if (const auto d = doc())
            if (const auto style = d->getParagraphStyle(pa->paragraphStyle); style && style->getId() == pa->paragraphStyle)
                writer.setParagraphStyle(style->getStyleName());
    // A right-to-left paragraph says so. RTF's alignment words name the
    // side the lines stand at, in such a paragraph too (other programs lay
    // "\rtlpar\ql" out at the left): it is given the side the window shows
    // it at, even when it has no alignment of its own.
    const bool atRight = startsAtRight();
    if (isRightToLeft())
        writer.setRightToLeft();
    switch (atRight ? Alignment_Type::Right : getAlignment()) {
    case Alignment_Type::Left:
        writer.setAlignment(RTFUtilities::Left);
        break;
    case Alignment_Type::Center:
        writer.setAlignment(RTFUtilities::Center);
        break;
    case Alignment_Type::Right:
        writer.setAlignment(RTFUtilities::Right);
        break;
    case Alignment_Type::None:
        break;
    }
    writer.setBeforeSpace(pa->beforeSpace);
    writer.setAfterSpace(pa->afterSpace);
    writer.setLineSpacing(pa->lineSpacing);
    writer.setLeftMargin(pa->leftMargin);
    writer.setRightMargin(pa->rightMargin);
    writer.setFirstIndent(pa->firstIndent);
    writer.setParagraphBackgroundColor(pa->backgroundColor);
    if (extras_.tabStops()) {
        extras_.tabStops()->encodeRTF(writer);
        // The bars and rules as this paragraph draws them, over its composed
        // lines (a line folded outside the view is made again for it); a
        // paragraph never composed has none to draw them over.
        if (!atRight && drawnAlignment() == Alignment_Type::Left && extras_.tabStops()->hasDecorations()) {
            std::vector<FTTabStops::ComposedLine> lines;
            lines.reserve(std::size_t(getLineCount()));
            for (std::int64_t i = 0; i < getLineCount(); ++i)
                if (const auto line = getLine(i)) {
                    const double spacing = line->lineSpacing > 0 ? line->lineSpacing : 1;
                    lines.push_back({line->getHeight(1), line->getHeight(1) / (2 * spacing), line->isToken()});
                }
            extras_.tabStops()->encodeDrawnRTF(writer, lines, pa->leftMargin);
        }
    }
    // An empty paragraph's first run gives the empty line its formatting;
    // one without items, or beginning with another kind, has none to give.
    if (getLength() == 0 && !items_.empty())
        if (const auto run = items_.front().as<FTStyleRun>()) {
            writer.setFont(run->font());
            writer.setFontSize(run->fontSize());
            if (run->bold)
                writer.setBold();
            if (run->italic)
                writer.setItalic();
            if (run->strikeThrough)
                writer.setStrikeThrough();
            if (run->underline)
                writer.setUnderline();
            if (run->hasShadow()) {
                writer.setShadow();
                double y = 0;
                const double x = run->getShadowXY(y);
                writer.setShadowX(x);
                writer.setShadowY(y);
                writer.setShadowColor(run->shadowColor());
                writer.setShadowOpacity(fw::toInt64(std::trunc(run->shadowTransparency())));
                writer.setShadowBlur(run->shadowBlur());
            }
            if (run->scriptLevel() < 0)
                writer.setSubscript(run->fontSize());
            else if (run->scriptLevel() > 0)
                writer.setSuperscript(run->fontSize());
        }
    writer.reserveGroups(items_.size());
    for (const auto& item : items_)
        item->getRTF(writer);
}

} // namespace tv
