// Characters and words at positions. One rule divides words
// (FTUtilities::isWordDivider); objects read as code 0 in the text with
// objects, so the two-flag search counts them as part of the word they
// touch while inSameWord, findWordBoundaryAtOffset and the word count see
// them as dividers. A step never stops inside a surrogate pair.
#include <algorithm>

#include "framework/core/TextUnit.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {
bool wordCharacter(const QString& c) {
    return !c.isEmpty() && (c.at(0).unicode() == 0 || !FTUtilities::isWordDivider(c));
}

bool dividerToPass(const QString& c) {
    return !c.isEmpty() && c.at(0).unicode() >= 1 && FTUtilities::isWordDivider(c);
}
} // namespace

QString FTDocument::getCharacter(const FTInsertionOffset& position) const {
    const auto p = getParagraph(position.paragraph);
    if (!p || position.offset < 0)
        return {};
    const QString text = p->getText(true);
    if (position.offset >= text.size())
        return {};
    return text.mid(position.offset, 1);
}

fw::Ref<FTInsertionOffset> FTDocument::findWordBoundaryAtInsertion(bool forward, bool skip) const {
    auto at = getInsertionPoint()->getOffset();
    const auto atFarEnd = [&] { return forward ? at->isEnd() : at->isBeginning(); };
    // One step, kept whole across a surrogate pair.
    const auto step = [&] {
        auto next = forward ? at->operator_add(1) : at->operator_subtract(1);
        if (!next)
            return;
        at = next;
        const QString c = getCharacter(*at);
        if (!c.isEmpty() && c.at(0).isLowSurrogate() && at->offset > 0)
            if (const auto again = forward ? at->operator_add(1) : at->operator_subtract(1))
                at = again;
    };
    QString c;
    // Reads the character and passes a paragraph break; false when the
    // search ended at the far end on the way.
    const auto read = [&] {
        c = getCharacter(*at);
        if (c.isEmpty()) {
            step();
            if (atFarEnd())
                return false;
            c = getCharacter(*at);
        }
        return true;
    };
    if (forward) {
        if (at->isEnd())
            return at;
    } else {
        if (at->isBeginning())
            return at;
        step();
    }
    if (!read())
        return at;
    while (dividerToPass(c)) {
        if (!forward && at->isBeginning())
            return at;
        step();
        if (!read())
            return at;
    }
    if (wordCharacter(c)) {
        do {
            step();
            if (atFarEnd())
                return at;
            c = getCharacter(*at);
        } while (wordCharacter(c));
    }
    if (skip) {
        if (!read())
            return at;
        while (!c.isEmpty() && FTUtilities::isWordDivider(c)) {
            if (!forward && at->isBeginning())
                return at;
            step();
            if (!read())
                return at;
        }
    }
    // Backward, off the character the search stopped on.
    if (!forward)
        if (const auto next = at->operator_add(1))
            at = next;
    return at;
}

bool FTDocument::findWordBoundaryAtInsertion(fw::Ref<FTInsertionOffset>& start, fw::Ref<FTInsertionOffset>& end) const {
    return findWordBoundaryAtOffset(getInsertionOffset().get(), start, end);
}

bool FTDocument::findWordBoundaryAtOffset(const FTInsertionOffset* position, fw::Ref<FTInsertionOffset>& start,
                                          fw::Ref<FTInsertionOffset>& end) const {
    if (!position)
        return false;
    if (!start)
        start = position->clone();
    if (!end)
        end = position->clone();
    const auto p = getParagraph(position->paragraph);
    if (!p)
        return false;
    const QString text = p->getText(false);
    const qsizetype n = text.size();
    const auto o = position->offset;
    if (o < 1 || o >= n)
        return false;
    const auto divider = [&](qsizetype i) { return FTUtilities::isWordDivider(QStringView(text).mid(i - 1, 1)); };
    if (divider(o) || divider(o + 1))
        return false;
    // Both ends name the position's paragraph, not whatever they held.
    start->paragraph = end->paragraph = position->paragraph;
    qsizetype last = o;
    for (qsizetype i = o; i <= n && !divider(i); ++i)
        last = i;
    end->offset = last;
    start->offset = 0;
    for (qsizetype i = o; i >= 1; --i)
        if (divider(i)) {
            start->offset = i;
            break;
        }
    return true;
}

bool FTDocument::inSameWord(const FTInsertionOffset& first, const FTInsertionOffset& second) const {
    if (!first.isSet() || !second.isSet() || first.paragraph != second.paragraph)
        return false;
    if (first.offset == second.offset)
        return true;
    const auto p = getParagraph(first.paragraph);
    if (!p)
        return false;
    const QString text = p->getText(true);
    const auto from = std::min(first.offset, second.offset), to = std::max(first.offset, second.offset);
    for (auto i = from; i < to && i < text.size(); ++i)
        if (FTUtilities::isWordDivider(QStringView(text).mid(i, 1)))
            return false;
    return true;
}

std::int64_t FTDocument::unitsOfCharacters(const FTInsertionOffset& from, std::int64_t count) const {
    auto p = getParagraph(from.paragraph);
    if (!p)
        return count;
    std::int64_t paragraph = from.paragraph, offset = from.offset, units = 0;
    if (offset > p->getLength()) {
        // Past the end the first step is the one to the end itself, forward
        // or back, as one unit of the position's own arithmetic is.
        units = p->getLength() - offset;
        offset = p->getLength();
        if (count < 0)
            ++count;
    }
    // The paragraph's text with its objects (one unit each, never joined
    // to a neighbour) is kept by the paragraph between edits.
    for (; count > 0; --count) {
        if (offset < p->getLength()) {
            const auto next = fw::nextCharacterBoundary(p->getText(true), offset);
            units += next - offset;
            offset = next;
        } else if (const auto after = getParagraph(paragraph + 1)) {
            ++units;
            p = after;
            ++paragraph;
            offset = 0;
        } else {
            break;
        }
    }
    for (; count < 0; ++count) {
        if (offset > 0) {
            const auto before = fw::previousCharacterBoundary(p->getText(true), offset);
            units -= offset - before;
            offset = before;
        } else if (const auto previous = paragraph > 0 ? getParagraph(paragraph - 1) : fw::Ref<FTParagraph>()) {
            --units;
            p = previous;
            --paragraph;
            offset = p->getLength();
        } else {
            break;
        }
    }
    return units;
}

fw::Ref<FTInsertionOffset> FTDocument::movedByCharacters(const FTInsertionOffset& from, std::int64_t count) const {
    const auto moved = from.operator_add(unitsOfCharacters(from, count));
    return moved ? moved : from.clone();
}

std::int64_t FTDocument::nearestCharacterOffset(const FTParagraph& paragraph, std::int64_t offset) const {
    if (offset <= 0 || offset >= paragraph.getLength())
        return offset;
    return fw::nearestCharacterBoundary(paragraph.getText(true), offset);
}

std::int64_t FTDocument::getWordCount() const {
    std::int64_t total = 0;
    for (const auto& p : paragraphs_)
        total += p->getWordCount();
    return total;
}

} // namespace tv
