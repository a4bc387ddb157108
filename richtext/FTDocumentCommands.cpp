// The commands that change attributes of what the document holds: four over
// a range (through the range walk of the formatting commands, applyToRange)
// and four over the selected paragraphs, or the caret's paragraph when
// nothing is selected. None records undo or composes; each paragraph they
// change is marked dirty by the paragraph operation that changes it.
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStops.h"

namespace tv {

void FTDocument::makeFontBigger(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    applyToRange(
        &start, &end, [](FTParagraph& p) { p.makeFontBigger(); },
        [](FTParagraph& p, std::int64_t a, std::int64_t b) { p.makeFontBigger(a, b); });
}

void FTDocument::makeFontSmaller(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    applyToRange(
        &start, &end, [](FTParagraph& p) { p.makeFontSmaller(); },
        [](FTParagraph& p, std::int64_t a, std::int64_t b) { p.makeFontSmaller(a, b); });
}

void FTDocument::removeHyperLink(const FTInsertionOffset& start, const FTInsertionOffset& end) {
    applyToRange(
        &start, &end, [](FTParagraph& p) { p.removeHyperlinks(); },
        [](FTParagraph& p, std::int64_t a, std::int64_t b) { p.removeHyperlinks(a, b); });
}

void FTDocument::updateWithStyle(const FTInsertionOffset& start, const FTInsertionOffset& end,
                                 const FTCharacterStyle& style) {
    // The only range command that leaves the selection alone.
    applyToRange(
        &start, &end, [&](FTParagraph& p) { p.updateWithStyle(style); },
        [&](FTParagraph& p, std::int64_t a, std::int64_t b) { p.updateWithStyle(a, b, style); }, false);
}

namespace {

// The paragraphs from the selection's first through its last, else the
// caret's paragraph.
template <class Change> void eachSelectedParagraph(const FTDocument& doc, Change change) {
    if (doc.isSelected()) {
        fw::Ref<FTInsertionOffset> start, end;
        doc.getSelectionRange(start, end);
        for (auto i = start->paragraph; i <= end->paragraph; ++i)
            if (const auto p = doc.getParagraph(i))
                change(*p);
        return;
    }
    if (const auto p = doc.getInsertionPoint()->getCurrentParagraph())
        change(*p);
}

} // namespace

void FTDocument::setLineSpacing(double spacing) {
    eachSelectedParagraph(*this, [&](FTParagraph& p) { p.setLineSpacing(spacing); });
}

void FTDocument::setParagraphAlignment(FTParagraph::Alignment_Type alignment) {
    eachSelectedParagraph(*this, [&](FTParagraph& p) { p.setAlignment(alignment); });
}

void FTDocument::setParagraphStyle(std::int64_t styleId) {
    const bool selected = isSelected();
    fw::Ref<FTInsertionOffset> start, end;
    if (selected)
        getSelectionRange(start, end);
    for (const auto& p : getSelectedParagraphs())
        p->setParagraphStyle(styleId, true);
    if (selected)
        selectSegment(start.get(), end.get());
}

void FTDocument::setParagraphTabStop(std::int64_t index, const FTTabStop* stop) {
    if (!isSelected()) {
        if (const auto p = getInsertionPoint()->getCurrentParagraph())
            p->setTabStop(index, stop);
        return;
    }
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    const auto first = getParagraph(start->paragraph);
    if (!first)
        return;
    first->setTabStop(index, stop);
    // Every further paragraph ends with its own copies of the first one's stops.
    for (auto i = start->paragraph + 1; i <= end->paragraph; ++i)
        if (const auto p = getParagraph(i))
            p->setTabStops(first->getTabStops(), true);
}

} // namespace tv
