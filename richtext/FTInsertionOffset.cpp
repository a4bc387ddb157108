/*
 * Keeps a paragraph, offset and bias usable against a document that may change or vanish. Both set
 * overloads store their values first and then let checkOffset repair them, while copy, clear and
 * the moveTo methods write the fields unrepaired. Moves by a count fill a fresh position through
 * set, so their results get the same repair. Edge tests and distances read paragraph lengths
 * through lengthOf, which needs a live document and an existing paragraph.
 */
#include "richtext/FTInsertionOffset.h"

#include <algorithm>
#include <ostream>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"

namespace tv {

FTInsertionOffset::FTInsertionOffset(const fw::Ref<FTDocument>& document) : doc_(document) {}

FTInsertionOffset::FTInsertionOffset(const fw::Ref<FTDocument>& document, std::int64_t paragraph_,
                                     std::int64_t offset_, bool bias_)
    : paragraph(std::max<std::int64_t>(paragraph_, 0)), offset(std::max<std::int64_t>(offset_, 0)), bias(bias_),
      doc_(document) {}

fw::Ref<FTInsertionOffset> FTInsertionOffset::clone() const {
    return make(doc(), paragraph, offset, bias);
}

void FTInsertionOffset::copy(const FTInsertionOffset& other) {
    paragraph = other.paragraph;
    offset = other.offset;
    bias = other.bias;
}

void FTInsertionOffset::set(std::int64_t paragraph_, std::int64_t offset_) {
    paragraph = paragraph_;
    offset = std::max<std::int64_t>(offset_, 0);
    // Only a first choice: checkOffset runs after it and forces false where it cuts the position
    // back, true in an empty paragraph.
    bias = offset_ <= 0;
    checkOffset();
}

void FTInsertionOffset::set(const FTInsertionOffset* other) {
    if (other)
        copy(*other);
    else
        paragraph = 0, offset = 0, bias = true;
    // An unset other has been copied as it stands, so this throws for it if the document has
    // paragraphs.
    checkOffset();
}

void FTInsertionOffset::clear() {
    paragraph = -1;
    offset = -1;
    bias = false;
}

fw::Ref<FTParagraph> FTInsertionOffset::getParagraph() const {
    const auto d = doc();
    return d ? d->getParagraph(paragraph) : fw::Ref<FTParagraph>();
}

std::int64_t FTInsertionOffset::lengthOf(std::int64_t index) const {
    return doc()->getParagraph(index)->getLength();   // a missing one raises NilObjectException
}

void FTInsertionOffset::checkOffset() {
    const auto d = doc();
    if (!d || d->getParagraphCount() == 0)
        return;
    if (paragraph < 0)
        throw fw::NilObjectException(QStringLiteral("An unset position names no paragraph"));
    const auto last = d->getParagraphCount() - 1;
    if (paragraph > last) {
        paragraph = last;
        offset = lengthOf(last);
        bias = false;
        return;
    }
    // Offset length + 1 is let through as a place of its own: in a paragraph of length 5, offset 6
    // stays and 9 becomes 6 with bias false. An empty paragraph has no such place, so 1 becomes 0
    // there.
    const auto length = lengthOf(paragraph);
    if (length == 0) {
        offset = 0;
        bias = true;
    } else if (offset > length + 1) {
        offset = length + 1;
        bias = false;
    }
}

bool FTInsertionOffset::isEnd() const {
    const auto d = doc();
    if (!d || paragraph != d->getParagraphCount() - 1)
        return false;
    return offset >= lengthOf(paragraph);
}

bool FTInsertionOffset::isBeginningOfParagraph() const {
    const auto length = lengthOf(paragraph);
    // In an empty paragraph offset 0 is both ends, so the bias alone decides: true is the
    // beginning, false the end. This and isEndOfParagraph therefore never both hold.
    return length > 0 ? offset == 0 : bias;
}

bool FTInsertionOffset::isEndOfParagraph() const {
    const auto length = lengthOf(paragraph);
    return length > 0 ? offset >= length : !bias;
}

bool FTInsertionOffset::isBetweenLines(bool& atLineStart) const {
    const auto p = doc()->getParagraph(paragraph);
    std::int64_t lineIndex = 0;
    std::int64_t lineOffset = 0;
    p->findLine(0, offset, bias, lineIndex, lineOffset);
    if (lineOffset == 0) {
        atLineStart = true;
        return true;
    }
    atLineStart = false;
    // The index is tested first, so that a summary is asked for only when the line exists.
    return lineIndex < p->getLineCount() && lineOffset == p->getLineSummary(lineIndex).length;
}

bool FTInsertionOffset::isBetweenLines() const {
    bool atStart = false;
    return isBetweenLines(atStart);
}

void FTInsertionOffset::moveToBeginning() {
    paragraph = 0, offset = 0, bias = true;
}

void FTInsertionOffset::moveToBeginningOfParagraph() {
    offset = 0, bias = true;
}

void FTInsertionOffset::moveToEnd() {
    const auto d = doc();
    const auto last = d->getParagraph(d->getParagraphCount() - 1);
    paragraph = last->getAbsoluteIndex();   // a document always keeps one paragraph
    offset = last->getLength();
    bias = false;
}

void FTInsertionOffset::moveToEndOfParagraph() {
    offset = lengthOf(paragraph);
    bias = false;
}

void FTInsertionOffset::moveToNextParagraph() {
    const auto d = doc();
    if (d && paragraph + 1 < d->getParagraphCount())
        paragraph += 1, offset = 0, bias = true;
}

void FTInsertionOffset::moveToPreviousParagraph() {
    if (paragraph > 0) {
        // Lowered before lengthOf reads it, since the position goes to the end of the previous
        // paragraph, not to its beginning.
        paragraph -= 1;
        offset = lengthOf(paragraph);
        bias = false;
    }
}

fw::Ref<FTInsertionOffset> FTInsertionOffset::addToInsertionOffset(std::int64_t n) const {
    const auto d = doc();
    if (!d || !d->getParagraph(paragraph))
        return {};
    auto result = make(d);
    // set derives the bias anew from the offset, so the operand's bias is not carried over, not
    // even for a count of 0.
    auto place = [&](std::int64_t p, std::int64_t o) {
        result->set(p, o);
        return result;
    };
    // The target, counted from the start of this paragraph. With lengths 5 and 3, (0, 4) + 3 gives
    // t = 7; paragraph 0 uses up 5 + 1, which leaves (1, 1).
    std::int64_t t = offset + n;
    const auto count = d->getParagraphCount();
    if (n >= 0) {
        if (t <= lengthOf(paragraph))
            return place(paragraph, t);
        for (auto i = paragraph; i < count; ++i) {
            const auto length = lengthOf(i);
            if (t <= length)
                return place(i, t);
            t -= length + 1;   // the end of paragraph i counts one
        }
        return place(count - 1, lengthOf(count - 1));
    }
    if (t >= 0)
        return place(paragraph, t);
    // What is left to go back from the start of this paragraph. With the same lengths, (1, 1) - 3
    // gives r = 2; the paragraph end takes 1, and the other 1 is counted back from length 5,
    // giving (0, 4).
    std::int64_t r = -t;
    for (auto j = paragraph - 1; j >= 0; --j) {
        r -= 1;   // crossing the end of paragraph j
        const auto length = lengthOf(j);
        if (r <= length)
            return place(j, length - r);
        r -= length;
    }
    return place(0, 0);
}

std::int64_t FTInsertionOffset::findDistance(const FTInsertionOffset& other) const {
    if (paragraph == other.paragraph)
        return offset - other.offset;
    const bool thisLater = paragraph > other.paragraph;
    const FTInsertionOffset& e = thisLater ? other : *this;
    const FTInsertionOffset& f = thisLater ? *this : other;
    // Rest of the earlier paragraph, then those between, then the part before the later position.
    // With lengths 5, 0 and 3, (2, 1) lies 3 + 1 + 1 = 5 after (0, 2).
    std::int64_t d = std::abs(e.offset - std::max<std::int64_t>(lengthOf(e.paragraph), 1));
    for (auto i = e.paragraph + 1; i < f.paragraph; ++i)
        d += std::max<std::int64_t>(lengthOf(i), 1);
    // Capped, so an offset of length + 1 adds no more than the length.
    d += std::min(lengthOf(f.paragraph), f.offset);
    return thisLater ? d : -d;
}

// The bias takes no part: two positions on either side of the same soft line break compare as 0.
std::int64_t FTInsertionOffset::operator_compare(const FTInsertionOffset* other) const {
    if (!other || !isSet() || !other->isSet())
        return -1;
    if (paragraph != other->paragraph)
        return paragraph > other->paragraph ? 1 : -1;
    if (offset != other->offset)
        return offset > other->offset ? 1 : -1;
    return 0;
}

QString FTInsertionOffset::dump() const {
    return QStringLiteral("(%1, %2, %3)")
        .arg(paragraph)
        .arg(offset)
        .arg(bias ? QStringLiteral("True") : QStringLiteral("False"));
}

// The two ends test in opposite order, which matters in an empty paragraph, where offset 0 is also
// the length: the start gets true and the end false. Offsets strictly inside a paragraph keep
// their bias.
void FTInsertionOffset::setRelativeEndBias(FTInsertionOffset& start, FTInsertionOffset& end) {
    if (start.offset == 0)
        start.bias = true;
    else if (start.offset == start.lengthOf(start.paragraph))
        start.bias = false;
    if (end.offset == end.lengthOf(end.paragraph))
        end.bias = false;
    else if (end.offset == 0)
        end.bias = true;
}

void PrintTo(const FTInsertionOffset& p, std::ostream* os) {
    *os << p.dump().toStdString();
}

} // namespace tv
