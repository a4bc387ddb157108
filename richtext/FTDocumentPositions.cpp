// The document's positions as character counts: the document-wide character
// index counts no paragraph ends (the end of one paragraph and the start of
// the next share an index), unlike a caret step, which takes one for each.
// Nothing is cached here: every total walks the paragraphs, each of which
// caches its own length.
#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"

namespace tv {

fw::Ref<FTInsertionOffset> FTDocument::newInsertionOffset(std::int64_t paragraph, std::int64_t offset) {
    return FTInsertionOffset::make(doc(), paragraph, offset, false);
}

std::int64_t FTDocument::insertionPointToOffset(std::int64_t paragraph, std::int64_t offset) const {
    if (paragraph < 0)
        return 0;
    offset = std::max<std::int64_t>(offset, 0);
    const auto count = getParagraphCount();
    if (paragraph > count)
        paragraph = count - 1;
    std::int64_t total = 0;
    for (std::int64_t i = 0; i < paragraph; ++i)
        total += paragraphs_[size_t(i)]->getLength();
    if (paragraph == count)
        return total;
    return total + std::min(offset, paragraphs_[size_t(paragraph)]->getLength());
}

std::int64_t FTDocument::getParagraphStart(const FTParagraph& paragraph) const {
    std::int64_t total = 0;
    for (const auto& p : paragraphs_) {
        if (p->getId() == paragraph.getId())
            return total;
        total += p->getLength();
    }
    return total;
}

std::int64_t FTDocument::getParagraphStart(std::int64_t index) const {
    if (index > getParagraphCount())
        throw fw::OutOfBoundsException(
            QStringLiteral("Index %1 is out of bounds (0 to %2)").arg(index).arg(getParagraphCount()));
    std::int64_t total = 0;
    for (std::int64_t i = 0; i < index; ++i)
        total += paragraphs_[size_t(i)]->getLength();
    return total;
}

std::int64_t FTDocument::getLength() const {
    std::int64_t total = 0;
    for (const auto& p : paragraphs_)
        total += p->getLength();
    return total;
}

std::int64_t FTDocument::getLineCount() const {
    std::int64_t total = 0;
    for (const auto& p : paragraphs_)
        total += p->getLineCount();
    return total;
}

bool FTDocument::isOffsetBetweenLines(const FTInsertionOffset& position) const {
    if (position.offset == 0)
        return true;
    const auto p = getParagraph(position.paragraph);
    if (!p)
        throw fw::NilObjectException(QStringLiteral("No paragraph %1").arg(position.paragraph));
    std::int64_t passed = 0;
    for (std::int64_t i = 0; i < p->getLineCount(); ++i) {
        if (passed >= position.offset)
            return passed == position.offset;
        passed += p->getLine(i)->getLength();
    }
    return false;
}

} // namespace tv
