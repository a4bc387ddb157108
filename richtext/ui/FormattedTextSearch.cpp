// Finding and replacing text paragraph by paragraph. An occurrence may run
// across differently styled runs of one paragraph but never across a
// paragraph end; a picture or other object stands as one character of code
// 0, so no text matches across it. Letter case is ignored.
#include "richtext/ui/FormattedText.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

namespace {

// A searched range, held to the document: a start or end that is nil or
// unset is the document's start or end, an end past the last paragraph the
// document's end.
struct SearchRange {
    std::int64_t fromParagraph = 0, fromOffset = 0;
    std::int64_t toParagraph = 0, toOffset = 0;
};

// None when the start does not come before the end.
std::optional<SearchRange> searchRange(const FTDocument& doc, const FTInsertionOffset* start,
                                       const FTInsertionOffset* end) {
    const std::int64_t count = doc.getParagraphCount();
    if (count == 0)
        return std::nullopt;
    SearchRange r;
    if (start && start->isSet())
        r.fromParagraph = start->paragraph, r.fromOffset = std::max<std::int64_t>(start->offset, 0);
    r.toParagraph = count - 1;
    r.toOffset = doc.getParagraph(count - 1)->getLength();
    if (end && end->isSet())
        r.toParagraph = end->paragraph, r.toOffset = end->offset;
    if (r.fromParagraph > r.toParagraph || (r.fromParagraph == r.toParagraph && r.fromOffset >= r.toOffset))
        return std::nullopt;
    if (r.toParagraph >= count) {
        r.toParagraph = count - 1;
        r.toOffset = doc.getParagraph(count - 1)->getLength();
    }
    return r;
}

struct Occurrence {
    std::int64_t paragraph;
    std::int64_t offset;
};

// The occurrences in document order; each search goes on after the one
// found, so they never overlap. In the end paragraph only those that end at
// the end offset or before it count. Only the first when asked.
std::vector<Occurrence> occurrences(const FTDocument& doc, const QString& find, const SearchRange& range,
                                    bool firstOnly) {
    std::vector<Occurrence> found;
    const qsizetype n = find.size();
    for (std::int64_t p = range.fromParagraph; p <= range.toParagraph; ++p) {
        const auto paragraph = doc.getParagraph(p);
        if (!paragraph)
            break;
        const QString text = paragraph->getText(true);
        qsizetype from = p == range.fromParagraph ? qsizetype(std::min<std::int64_t>(range.fromOffset, text.size())) : 0;
        for (qsizetype i; (i = text.indexOf(find, from, Qt::CaseInsensitive)) >= 0; from = i + n) {
            if (p == range.toParagraph && i + n > range.toOffset)
                break;
            found.push_back({p, std::int64_t(i)});
            if (firstOnly)
                return found;
        }
    }
    return found;
}

fw::Ref<FTDocument> searchedDocument(const fw::Ref<FTDocument>& doc) {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The formatted-text control has no document to search"));
    return doc;
}

} // namespace

bool FormattedText::search(const QString& find, const FTInsertionOffset* start, const FTInsertionOffset* end,
                           fw::Ref<FTInsertionOffset>& foundStart, fw::Ref<FTInsertionOffset>& foundEnd) const {
    const auto d = searchedDocument(doc);
    const auto range = searchRange(*d, start, end);
    if (find.isEmpty() || !range)
        return false;
    const auto found = occurrences(*d, find, *range, true);
    if (found.empty()) {
        foundStart = {};
        foundEnd = {};
        return false;
    }
    foundStart = d->newInsertionOffset(found.front().paragraph, found.front().offset);
    foundEnd = d->newInsertionOffset(found.front().paragraph, found.front().offset + find.size());
    return true;
}

void FormattedText::replaceAll(const QString& find, const QString& replacement, const FTInsertionOffset* start,
                               const FTInsertionOffset* end) {
    const auto d = searchedDocument(doc);
    if (ReadOnly || find.isEmpty())
        return;
    const auto range = searchRange(*d, start, end);
    if (!range)
        return;
    const auto found = occurrences(*d, find, *range, false);
    if (found.empty())
        return;

    // The undo step covers the whole paragraphs from the first occurrence's
    // to the last one's, before and after.
    const std::int64_t first = found.front().paragraph, last = found.back().paragraph;
    const std::int64_t countBefore = d->getParagraphCount();
    const auto from = d->newInsertionOffset(first, 0);
    const auto to = d->newInsertionOffset(last, d->getParagraph(last)->getLength());
    const QString before = d->getXML(*from, *to);
    const auto firstAttributes = d->getParagraph(first)->getParagraphAttributes();

    {
        UpdatesInhibited inhibited(*this);
        // Each occurrence goes through the document's range delete and
        // insert, never the selection (which InhibitSelections may freeze).
        if (d->isSelected())
            d->deselectAll();
        // From the last occurrence back, so the positions of those before it
        // stay where they were found, whatever the replacement holds. How far
        // the caret after the last replacement stands from the document's end
        // (paragraphs after it, characters after it in its paragraph) is not
        // changed by the replacements before it.
        std::int64_t paragraphsAfter = 0, charactersAfter = 0;
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            const auto a = d->newInsertionOffset(it->paragraph, it->offset);
            const auto b = d->newInsertionOffset(it->paragraph, it->offset + find.size());
            d->deleteSegment(*a, *b);
            d->setInsertionPoint(a.get(), false);
            d->insertString(replacement, {});
            if (it == found.rbegin()) {
                const auto caret = d->getInsertionOffset();
                paragraphsAfter = d->getParagraphCount() - 1 - caret->paragraph;
                charactersAfter = caret->getParagraph()->getLength() - caret->offset;
            }
        }
        const std::int64_t caretParagraph = d->getParagraphCount() - 1 - paragraphsAfter;
        d->setInsertionPoint(caretParagraph, d->getParagraph(caretParagraph)->getLength() - charactersAfter, true);

        const std::int64_t lastAfter = last + d->getParagraphCount() - countBefore;
        const auto newEnd = d->newInsertionOffset(lastAfter, d->getParagraph(lastAfter)->getLength());
        if (undo)
            undo->saveCustomInsertion(QStringLiteral("Replace All"), from.get(), to.get(), *newEnd, before,
                                      d->getXML(*from, *newEnd), firstAttributes);
    }
    callTextChanged();
    updateDisplay(true, true);
}

} // namespace tv
