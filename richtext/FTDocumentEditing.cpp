// The document's editing (the editing and XML area). Least form: joining
// paragraphs works on the least paragraphs; the editing that needs the
// paragraph model (splitting, deleting, inserting text, objects and document
// XML) says it is not available instead of doing nothing.
#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTSegment.h"
#include "richtext/items/FTObject.h"

namespace tv {

namespace {
[[noreturn]] void notYet(const char* what) {
    throw fw::UnsupportedFormatException(QStringLiteral("This document cannot %1 yet").arg(QLatin1String(what)));
}
} // namespace

void FTDocument::combineParagraphs(std::int64_t index) {
    const auto first = getParagraph(index);
    const auto second = getParagraph(index + 1);
    if (!first || !second)
        return;
    for (std::int64_t i = 0; i < second->getItemCount(); ++i)
        first->appendItem(second->getItem(i));
    paragraphs_.erase(paragraphs_.begin() + index + 1);
    renumberFrom(index + 1);
    first->makeDirty();
    markAllPagesDirty();
}

bool FTDocument::deleteCharacter(bool, fw::Ref<FTParagraph>&) {
    notYet("delete characters");
}

void FTDocument::deleteSegment(const FTInsertionOffset&, const FTInsertionOffset&) {
    notYet("delete a range");
}

QString FTDocument::getXML(const FTInsertionOffset&, const FTInsertionOffset&) const {
    notYet("write document XML");
}

fw::Ref<FTParagraph> FTDocument::insertNewParagraph(const FTInsertionOffset&) {
    notYet("split paragraphs");
}

void FTDocument::insertObject(const fw::Ref<FTObject>&) {
    notYet("insert objects");
}

void FTDocument::insertString(const QString&, const fw::Ref<FTCharacterStyle>&) {
    notYet("insert text");
}

void FTDocument::deleteSelected() {
    notYet("delete the selection");
}

void FTDocument::insertPageBreak(const FTInsertionOffset&) {
    notYet("insert page breaks");
}

fw::Ref<FTSegment> FTDocument::getSegment(const FTInsertionOffset* start, const FTInsertionOffset* end) const {
    auto segment = fw::Ref<FTSegment>::make();
    if (!start || !end || start->operator_compare(end) > 0)
        return segment;
    const auto first = getParagraph(start->paragraph);
    const auto last = getParagraph(end->paragraph);
    if (!first || !last)
        return segment;
    if (first->getId() == last->getId()) {
        segment->addParagraph(*first, start->offset + 1, end->offset);
        return segment;
    }
    segment->addParagraph(*first, start->offset + 1, first->getLength());
    for (auto i = first->getAbsoluteIndex() + 1;; ++i) {
        const auto p = getParagraph(i);
        if (!p || p->getId() == last->getId())
            break;
        segment->addParagraph(*p);
    }
    segment->addParagraph(*last, 1, end->offset);
    return segment;
}

// Least form: live spelling comes with the layout's background timers.
void FTDocument::markDirtyParagraphsForSpellCheck() {}

} // namespace tv
