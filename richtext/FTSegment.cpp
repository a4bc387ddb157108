/*
 * Cuts a document range into paragraphs for reading, and gathers paragraphs into a segment. Both
 * drop a paragraph without items; partial ones go through cloneRange, while adopted paragraphs and
 * those inside a range are shared by reference.
 */
#include "richtext/FTSegment.h"

#include <algorithm>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"

namespace tv {

std::vector<FTRangeParagraph> rangeParagraphs(const FTDocument& document, const FTInsertionOffset* start,
                                              const FTInsertionOffset* end) {
    std::vector<FTRangeParagraph> out;
    if (!start || !end || start->operator_compare(end) == 1)
        return out;
    const auto first = document.getParagraph(start->paragraph);
    const auto last = document.getParagraph(end->paragraph);
    if (!first || !last)
        return out;
    const auto part = [&out](const fw::Ref<FTParagraph>& p, bool own) {
        if (!p->isEmpty())
            out.push_back({p, own});
    };
    // Indexes 3 and 5 reserve 3 places; the floor of 1 keeps a negative difference from turning
    // into a huge unsigned size.
    out.reserve(std::size_t(std::max<std::int64_t>(last->getAbsoluteIndex() - first->getAbsoluteIndex() + 1, 1)));
    first->updatePositions(false);
    if (first->getId() == last->getId()) {
        // Offsets lie between characters, cloneRange counts characters from 1: offsets 2 and 5
        // take characters 3 to 5.
        part(first->cloneRange(start->offset + 1, end->offset), false);
        return out;
    }
    part(first->cloneRange(start->offset + 1, first->getLength()), false);
    for (auto i = first->getAbsoluteIndex() + 1; i < document.getParagraphCount(); ++i) {
        const auto p = document.getParagraph(i);
        if (p->getId() == last->getId())
            break;
        part(p, true);
    }
    last->updatePositions(false);
    part(last->cloneRange(1, end->offset), false);
    return out;
}

void FTSegment::addParagraph(const FTParagraph& paragraph) {
    if (paragraph.isEmpty())
        return;
    items_.push_back(paragraph.cloneParagraph(false));
}

// A null is skipped. The reference is shared, so a later change to the paragraph shows in the
// segment too.
void FTSegment::adoptParagraph(const fw::Ref<FTParagraph>& paragraph) {
    if (paragraph && !paragraph->isEmpty())
        items_.push_back(paragraph);
}

void FTSegment::addParagraph(const FTParagraph& paragraph, std::int64_t start, std::int64_t end) {
    // The cut part lives only for this statement, so the overload stores a copy of its own.
    addParagraph(*paragraph.cloneRange(start, end));
}

fw::Ref<FTParagraph> FTSegment::getParagraph(std::int64_t index) const {
    if (index < 0 || index >= getNumberOfParagraphs())
        throw fw::OutOfBoundsException(QStringLiteral("Paragraph %1 of a segment of %2").arg(index).arg(items_.size()));
    return items_[std::size_t(index)];
}

void FTSegment::setParent(const fw::Ref<FormattedTextInterface>& control) {
    for (const auto& p : items_)
        p->setParent(control);
}

} // namespace tv
