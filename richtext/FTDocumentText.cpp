// The document as plain text and as RTF. Plain text keeps CR (13) between
// paragraphs and none after the last; a tab is 9, a soft return 11, any
// other object one space. Line ends become LF only where the text leaves
// the program (clipboard, drops).
#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTSegment.h"
#include "richtext/items/FTObject.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "richtext/rtf/RTFUtilities.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

// One text for the whole, the paragraphs' items appended to it in place:
// no text is made per paragraph or per item. When every paragraph knows its
// length (objects are one character each) the text is sized once; else the
// lengths are learnt in the one walk that appends the texts, not in a walk
// of every item before it, and the text grows as it is appended to.
QString FTDocument::getText() const {
    QString out;
    const std::size_t count = paragraphs_.size();
    qsizetype size = qsizetype(count);
    for (const auto& p : paragraphs_) {
        if (!p->isLengthKnown()) {
            size = -1;
            break;
        }
        size += qsizetype(p->getLength());
    }
    if (size > 0)
        out.reserve(size);
    for (std::size_t i = 0; i < count; ++i) {
        // The paragraphs live apart on the heap too: the one after next is
        // asked for, and the next one's list of items.
        if (i + 2 < count)
            paragraphs_[i + 2]->prefetchRecord();
        if (i + 1 < count)
            paragraphs_[i + 1]->prefetchItemList();
        if (i > 0)
            out += QChar(13);
        paragraphs_[i]->appendText(out, false, i + 1 < count ? paragraphs_[i + 1].get() : nullptr);
    }
    return out;
}

bool FTDocument::eachTextPiece(const std::function<bool(QStringView piece)>& take) const {
    static constexpr char16_t kCR = 13;
    QString piece;
    const std::size_t count = paragraphs_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && !take(QStringView(&kCR, 1)))
            return false;
        // The room is kept from one paragraph to the next.
        piece.resize(0);
        paragraphs_[i]->appendText(piece, false, i + 1 < count ? paragraphs_[i + 1].get() : nullptr);
        if (!take(piece))
            return false;
    }
    return true;
}

bool FTDocument::hasText(QStringView text) const {
    qsizetype at = 0;
    return eachTextPiece([&](QStringView piece) {
        if (text.size() - at < piece.size() || text.mid(at, piece.size()) != piece)
            return false;
        at += piece.size();
        return true;
    }) && at == text.size();
}

QString FTDocument::getText(const FTInsertionOffset& start, const FTInsertionOffset& end) const {
    const auto first = getParagraph(start.paragraph);
    const auto last = getParagraph(end.paragraph);
    if (!first || !last)
        return {};
    first->updatePositions(false);
    last->updatePositions(false);
    if (first->getId() == last->getId())
        return first->getText(start.offset + 1, end.offset);
    // The whole paragraphs between the ends appended in place, as getText()
    // appends them, into a text sized once.
    QString out = first->getText(start.offset + 1, first->getLength());
    qsizetype size = out.size() + 1;
    for (auto i = first->getAbsoluteIndex() + 1; i <= last->getAbsoluteIndex() && i < getParagraphCount(); ++i)
        size += qsizetype(paragraphs_[size_t(i)]->getLength()) + 1;
    out.reserve(size);
    out += QChar(13);
    for (auto i = first->getAbsoluteIndex() + 1; i < getParagraphCount(); ++i) {
        const auto& p = paragraphs_[size_t(i)];
        if (p->getId() == last->getId())
            break;
        p->appendText(out, false, size_t(i) + 1 < paragraphs_.size() ? paragraphs_[size_t(i) + 1].get() : nullptr);
        out += QChar(13);
    }
    out += last->getText(1, end.offset);
    return out;
}

void FTDocument::getRTF(RTFWriter& writer) const {
    getRTF(writer, margins);
}

void FTDocument::getRTF(RTFWriter& writer, const FTUtilities::DisplayMargins& page) const {
    for (const auto& s : characterStyles_)
        s->getRTF(writer, nullptr);
    for (const auto& s : paragraphStyles_)
        s->getRTF(writer);
    writer.setInfoGroup(xmlCreator, xmlFileVersion);
    writer.setPageSize(docMargins.pageWidth, docMargins.pageHeight);
    writer.setDocumentMargins(page.left, page.right, page.top, page.bottom);
}

QString FTDocument::getRTF() const {
    RTFWriter writer;
    getRTF(writer);
    for (const auto& p : paragraphs_)
        p->getRTF(writer);
    return writer.getRTF();
}

QString FTDocument::getRTF(const FTInsertionOffset& start, const FTInsertionOffset& end) const {
    return getRTF(start, end, margins);
}

QString FTDocument::getRTF(const FTInsertionOffset& start, const FTInsertionOffset& end,
                           const FTUtilities::DisplayMargins& page) const {
    RTFWriter writer;
    getRTF(writer, page);
    for (const auto& part : rangeParagraphs(*this, &start, &end))
        part.paragraph->getRTF(writer);
    return writer.getRTF();
}

} // namespace tv

namespace tv {

// The text is read aside first; only a text that could be read replaces the
// selection, so a damaged paste loses nothing.
bool FTDocument::insertRtfString(const QString& rtf) { return insertRtfBytes(RTFUtilities::bytesOfText(rtf)); }

bool FTDocument::insertRtfBytes(const QByteArray& rtf) {
    if (rtf.isEmpty())
        return false;
    if (!caret_->getCurrentParagraph()) {
        markDirtyParagraphsForSpellCheck();
        return true;
    }
    FtcRtfReader reader(sharedAs<FTDocument>(), false, false);
    reader.read(rtf);
    // A paste brings the stylesheet's styles the document lacks; its own
    // styles stay as they are, and the runs read with a style name one of
    // them take its id (the styles go in first, so that the placed runs
    // find them).
    reader.addStylesTo(*this);
    placeRtfParagraphs(reader.takeParagraphs());
    markDirtyParagraphsForSpellCheck();
    return true;
}

void FTDocument::placeRtfParagraphs(std::vector<fw::Ref<FTParagraph>> paragraphs) {
    auto segment = fw::Ref<FTSegment>::make();
    // The segment alone holds the reader's paragraphs, and they are written
    // as they are, not copied first; once written they are freed.
    for (const auto& p : paragraphs)
        segment->adoptParagraph(p);
    paragraphs.clear();
    // A text that holds nothing leaves the selection as it was.
    if (segment->getNumberOfParagraphs() > 0)
        insertSegment(segment, true);
}

} // namespace tv
