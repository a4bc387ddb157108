#include "richtext/FTSegment.h"

#include "framework/core/Exceptions.h"
#include "richtext/FTParagraph.h"

namespace tv {

void FTSegment::addParagraph(const FTParagraph& paragraph) {
    if (paragraph.isEmpty())
        return;
    items_.push_back(paragraph.cloneParagraph(false));
}

void FTSegment::addParagraph(const FTParagraph& paragraph, std::int64_t start, std::int64_t end) {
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
