// The direction a paragraph is written in and the order its lines are shown
// in. The direction is its first strong character's; a right-to-left
// paragraph aligned to its start stands at the right. The order is the
// bidirectional algorithm's over the paragraph's whole text, whatever runs
// the text is cut into, resolved once until the paragraph changes and then
// cut into each line's runs.
#include <cmath>

#include "richtext/FTParagraph.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tv {

namespace {

// The character an item other than a run stands as for the algorithm: a
// tab the segment separator it is, a soft return a line separator (the
// paragraph goes on), any other item the neutral object character.
QChar readAs(const fw::Ref<FTObject>& item) {
    return isKindOf<FTTab>(item) ? QChar(u'\t') : isKindOf<FTSoftReturn>(item) ? QChar(0x2028) : QChar(0xFFFC);
}

// One character for each item position, as the algorithm is to read it:
// a run's own characters, the one each other item is read as.
QString directionText(const SmallVector<fw::Ref<FTObject>>& items) {
    QString text;
    for (const auto& item : items) {
        if (const auto* run = kindCast<const FTStyleRun>(item.get())) {
            text += run->textView();
            continue;
        }
        const QChar stand = readAs(item);
        for (std::int64_t i = 0, n = item->getLength(); i < n; ++i)
            text += stand;
    }
    return text;
}

// Whether the items are the text the levels were resolved from: a paragraph
// composed again unchanged (a new page width, a zoom) keeps its levels.
bool resolvedFrom(const fw::BidiParagraph& levels, const SmallVector<fw::Ref<FTObject>>& items) {
    const QStringView text(levels.text());
    qsizetype at = 0;
    for (const auto& item : items) {
        if (const auto* run = kindCast<const FTStyleRun>(item.get())) {
            const QStringView own = run->textView();
            if (at + own.size() > text.size() || text.mid(at, own.size()) != own)
                return false;
            at += own.size();
            continue;
        }
        const QChar stand = readAs(item);
        for (std::int64_t i = 0, n = item->getLength(); i < n; ++i, ++at)
            if (at >= text.size() || text[at] != stand)
                return false;
    }
    return at == text.size();
}

} // namespace

bool FTParagraph::isRightToLeft() const {
    for (const auto& item : items_)
        if (const auto* run = kindCast<const FTStyleRun>(item.get()))
            if (const auto d = fw::firstStrongDirection(run->textView()); d != fw::TextDirection::Neutral)
                return d == fw::TextDirection::RightToLeft;
    return false;
}

bool FTParagraph::startsAtRight() const {
    return drawnAlignment() == Alignment_Type::Left && isRightToLeft();
}

double FTParagraph::rightStartOffset(std::int64_t lineIndex, const FTLine& line, double scale) const {
    return std::round(getWrapWidth() * scale) - line.getWidth(scale) - (lineIndex == 0 ? getFirstIndentWidth(scale) : 0);
}

void FTParagraph::lineRuns(std::int64_t start, std::int64_t length, std::vector<fw::BidiParagraph::Run>& out) const {
    // Asked once for each state of the paragraph (its dirty count), not
    // once for each line.
    auto levels = extras_.bidi();
    if (!levels || (extras_.bidiChecked() != dirtyCount_ && !resolvedFrom(*levels, items_)))
        levels = std::make_shared<const fw::BidiParagraph>(
            directionText(items_), isRightToLeft() ? fw::TextDirection::RightToLeft : fw::TextDirection::LeftToRight);
    if (extras_.bidiChecked() != dirtyCount_ || levels != extras_.bidi())
        extras_.setBidi(levels, dirtyCount_);
    levels->lineRuns(qsizetype(start), qsizetype(length), out);
}

} // namespace tv
