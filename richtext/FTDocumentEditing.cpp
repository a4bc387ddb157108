// The document's edits: deleting characters, ranges, the selection and all
// content, and inserting text, items, pictures and page breaks at the caret.
// None records undo (the control does, around each call) and none composes,
// but deleteSelected and deleteAll, which compose themselves. A caret that
// stands past its paragraph's end (length + 1, as a click below the text
// leaves it) is brought back to the end before anything is inserted.
#include <algorithm>

#include "framework/core/Exceptions.h"
#include "framework/core/TextUnit.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTSegment.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/WorkProgress.h"

namespace tv {

// --- deleting -------------------------------------------------------------------------------

std::int64_t FTDocument::deleteUnitsAtCaret(bool forward) const {
    const auto p = caret_->getCurrentParagraph();
    if (!p)
        return 0;
    const std::int64_t o = getInsertionOffset()->offset;
    const std::int64_t length = p->getLength();
    if (forward ? o >= length : o <= 0)
        return 0;
    // A caret past the end (a click below the text) stands at the end.
    const std::int64_t at = std::min(o, length);
    const QString text = p->getText(true);
    return forward ? fw::nextCharacterBoundary(text, at) - at : at - fw::previousCodePoint(text, at);
}

bool FTDocument::deleteCharacter(bool forward, std::int64_t units, fw::Ref<FTParagraph>& removedAttributes) {
    removedAttributes = {};
    const auto p = caret_->getCurrentParagraph();
    if (!p)
        return false;
    const auto caret = getInsertionOffset();
    const std::int64_t o = caret->offset;
    const std::int64_t length = p->getLength();
    const auto control = parentControl();
    if (forward) {
        if (o >= length && !isInResizeMode()) {
            const auto next = getNextParagraph(p->getAbsoluteIndex());
            if (!next)
                return false;
            removedAttributes = FTParagraph::make(control, -1, *next);
            p->addParagraph(*next);
            deleteParagraph(next->getId());
            return true;
        }
        if (isInResizeMode()) {
            p->deleteCharacter(resizePicture_->startPosition());
            const auto back = caret->operator_subtract(1);
            setInsertionPoint(back.get(), true);
            return false;
        }
        // Each unit of the character in turn: a character may span two runs
        // (a letter and its mark in two styles).
        for (auto k = std::clamp<std::int64_t>(units, 1, length - o); k > 0; --k) {
            p->deleteCharacter(o + 1);
            // The next unit may stand in the next item: its place is counted anew.
            if (k > 1)
                p->updatePositions(true);
        }
        return false;
    }
    if (o == 0 && !isInResizeMode()) {
        const auto previous = getPreviousParagraph(p->getAbsoluteIndex());
        if (!previous)
            return false;
        const auto end = previous->getLength();
        removedAttributes = FTParagraph::make(control, -1, *p);
        previous->addParagraph(*p);
        deleteParagraph(p->getId());
        caret_->setInsertionPoint(previous.get(), end, true, false);
        return true;
    }
    if (isInResizeMode()) {
        p->deleteCharacter(resizePicture_->startPosition());
        caret_->setInsertionPoint(p.get(), std::max<std::int64_t>(o - 1, 0), true, false);
        return false;
    }
    const std::int64_t at = std::min(o, length);
    const auto k = std::clamp<std::int64_t>(units, 1, at);
    for (auto i = at; i > at - k; --i) {
        p->deleteCharacter(i);
        if (i - 1 > at - k)
            p->updatePositions(true);
    }
    caret_->setInsertionPoint(p.get(), at - k, true, false);
    return false;
}

void FTDocument::deleteSegment(const FTInsertionOffset& a, const FTInsertionOffset& b) {
    // A reversed pair is put in order: walking back from an end that lies
    // before the start would pass the start and remove every paragraph on
    // the way. Equal ends delete nothing.
    const bool reversed = a.operator_compare(&b) == 1;
    const FTInsertionOffset& start = reversed ? b : a;
    const FTInsertionOffset& end = reversed ? a : b;
    const auto first = getParagraph(start.paragraph);
    const auto last = getParagraph(end.paragraph);
    if (!first || !last || (start.paragraph == end.paragraph && start.offset == end.offset))
        return;
    if (first->getId() == last->getId()) {
        first->deleteSegment(start.offset + 1, end.offset);
    } else {
        for (auto i = last->getAbsoluteIndex() - 1; i >= 0; --i) {
            if (paragraphs_[size_t(i)]->getId() == first->getId())
                break;
            removeParagraph(i);
        }
        first->deleteSegment(start.offset + 1, first->getLength());
        last->deleteSegment(1, end.offset);
        if (last->getLength() > 0)
            first->addParagraph(*last);
        deleteParagraph(last->getId());
    }
    first->makeDirty();
    first->optimizeParagraph();
    markAllPagesDirty();
}

void FTDocument::deleteSegmentLog(const FTInsertionOffset* start, const FTInsertionOffset* end) {
    if (!start || !end)
        return;
    auto& log = GeneralU::Log();
    log.Flushln(QStringLiteral("Doc: pos %1:%2").arg(start->offset).arg(end->offset), true);
    if (const auto first = getParagraph(start->paragraph))
        if (const auto tab = first->getItem(1).as<FTTab>())
            log.Flushln(QStringLiteral("  TAB %1 %2:%3").arg(tab->getId()).arg(tab->startPosition()).arg(tab->endPosition()),
                        true);
    // Only a range in order is deleted: a reversed one (which would remove
    // every paragraph back to the start of the document) leaves it as it is.
    if (start->operator_compare(end) == 1)
        return;
    deleteSegment(*start, *end);
}

void FTDocument::deleteSelected() {
    if (!isSelected())
        return;
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    auto target = start->clone();
    if (const auto p = getParagraph(start->paragraph); p && start->offset > p->getLength())
        target->offset = std::max<std::int64_t>(start->offset - 1, 0);
    deleteSegment(*start, *end);
    deselectAll();
    setResizePicture();
    setInsertionPoint(target.get(), false);
    compose();
    markAllPagesDirty();
}

void FTDocument::deleteAll() {
    deselectAll();
    dirtyIndexes_.clear();
    clearResizePicture();
    clearParagraphs();
    clearPages();
    addNewPage(0, false);
    addNewParagraph({});
    compose();
    resetInsertionCaret();
}

// --- inserting ------------------------------------------------------------------------------

namespace {
bool isOnly(const QString& text, char16_t c) {
    return text.size() == 1 && text.at(0) == QChar(c);
}
} // namespace

void FTDocument::insertString(const QString& raw, const fw::Ref<FTCharacterStyle>& style) {
    if (raw.isEmpty())
        return;
    const QString text = FTUtilities::prepareText(raw);
    if (!caretParagraph())
        return;
    const auto dropSelection = [this] {
        if (isSelected())
            deleteSelected();
    };
    // The style given for the caret goes on into the new paragraph, as it
    // goes on along a line: a bold switched off before Return types plain.
    const auto split = [this, &style] {
        caretParagraph();
        const FTInsertionOffset at = caret_->position();
        const auto added = insertNewParagraph(at);
        if (added) {
            added->setPageBreak(false);
            insertStyleAtInsertion(added, 0, style);
        }
    };
    // A copy of the caret's position: the insertion moves the caret.
    const auto tab = [this](bool softReturn) {
        caretParagraph();
        const FTInsertionOffset at = caret_->position();
        insertTabCharacter(at, softReturn);
    };
    if (isOnly(text, 13)) {
        dropSelection();
        split();
    } else if (isOnly(text, 9) || isOnly(text, 11)) {
        dropSelection();
        tab(text.at(0) == QChar(11));
    } else {
        const QStringList pieces = segmentString(text);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            // A long paste's box answers, and hears its Stop, as it goes.
            WorkProgress::reportWorkingAt(WorkProgress::Stage::Reading, std::int64_t(i));
            const QString& piece = pieces.at(i);
            if (piece.isEmpty())
                continue;
            dropSelection();
            if (isOnly(piece, 13)) {
                split();
            } else if (isOnly(piece, 9) || isOnly(piece, 11)) {
                // The rest of the line goes in with the tab, in one step
                // (unless a style given with the text formats its pieces).
                qsizetype end = i + 1;
                while (!style && end < pieces.size() && !isOnly(pieces.at(end), 13))
                    ++end;
                // A copy of the caret's position: the insertion moves the caret.
                caretParagraph();
                const FTInsertionOffset at = caret_->position();
                if (placeTab(at, piece.at(0) == QChar(11), pieces.data() + i + 1, pieces.data() + end) > 0)
                    i = end - 1;
            } else {
                const auto p = caretParagraph();
                if (!p)
                    return;
                const auto o = caret_->position().offset;
                insertStyleAtInsertion(p, o, style);
                p->updatePositions(false);
                p->insertString(o, piece);
                const auto after = caret_->position().operator_add(piece.size());
                setInsertionPoint(after.get(), true);
                p->updatePositions(false);
            }
        }
    }
    markDirtyParagraphsForSpellCheck();
}

void FTDocument::insertTabCharacter(const FTInsertionOffset& position, bool softReturn) {
    placeTab(position, softReturn, nullptr, nullptr);
}

std::int64_t FTDocument::placeTab(const FTInsertionOffset& position, bool softReturn, const QString* first,
                                  const QString* last) {
    const auto p = getParagraph(position.paragraph);
    if (!p)
        throw fw::NilObjectException(QStringLiteral("No paragraph %1 for the tab").arg(position.paragraph));
    p->updatePositions(false);
    const auto follow = p->insertTabCharacter(position.offset, softReturn);
    const auto taken = first == last ? 0 : p->insertPiecesAfterTab(follow, first, last);
    p->updatePositions(false);
    const auto after = position.operator_add(1 + taken);
    setInsertionPoint(after.get(), true);
    return taken;
}

void FTDocument::insertStyleAtInsertion(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset,
                                        const fw::Ref<FTCharacterStyle>& style) {
    if (!style || !paragraph)
        return;
    paragraph->updatePositions(false);
    const auto index = paragraph->findItem(offset, true);
    const auto item = paragraph->getItem(index);
    if (!item)
        return;
    const auto copy = item->clone().as<FTStyleRun>();
    if (!copy || copy->isSameCharacterStyle(*style))
        return;
    copy->setText(QString(), 0);
    copy->setSaveState(true);
    copy->updateWithStyle(style.get());
    paragraph->insertObjects(offset, {copy});
    paragraph->updatePositions(false);
}

void FTDocument::copyStyleAtInsertion(FTStyleRun& run) const {
    if (const auto p = caret_->getCurrentParagraph())
        p->copyStyleAtOffset(getInsertionOffset()->offset, run);
}

// The caret's paragraph once the selection is gone, with the caret's offset
// and the item positions current; nil when the caret stands in none.
fw::Ref<FTParagraph> FTDocument::prepareInsertion(std::int64_t& offset) {
    if (isSelected())
        deleteSelected();
    const auto p = caretParagraph();
    if (p) {
        offset = getInsertionOffset()->offset;
        p->updatePositions(false);
    }
    return p;
}

void FTDocument::insertObject(const fw::Ref<FTObject>& item) {
    if (!item || !caretParagraph())
        return;
    std::int64_t o = 0;
    const auto p = prepareInsertion(o);
    if (!p)
        return;
    p->insertObjects(o, {item});
    p->updatePositions(false);
    // Past all of it: a run put back by undo may hold a character of several units.
    const auto after = getInsertionOffset()->operator_add(std::max<std::int64_t>(item->getLength(), 1));
    setInsertionPoint(after.get(), false);
}

void FTDocument::insertPageBreak(const FTInsertionOffset& position) {
    const auto added = insertNewParagraph(position);
    if (!added)
        throw fw::NilObjectException(QStringLiteral("No paragraph %1 for the page break").arg(position.paragraph));
    added->setPageBreak(true);
    markDirtyParagraphsForSpellCheck();
}

void FTDocument::insertPicture(const QImage& image) {
    if (image.isNull())
        return;
    insertPicture(fw::Ref<FTPicture>::make(parentControl(), image, true, false));
}

void FTDocument::insertPicture(const fw::Ref<FTPicture>& picture) {
    if (!picture)
        return;
    checkPicture(*picture);
    if (!caretParagraph())
        return;
    std::int64_t o = 0;
    const auto p = prepareInsertion(o);
    if (!p)
        return;
    p->insertPicture(o, picture);
    const auto after = getInsertionOffset()->operator_add(1);
    setInsertionPoint(after.get(), true);
    markDirtyParagraphsForSpellCheck();
}

fw::Ref<FTSegment> FTDocument::getSegment(const FTInsertionOffset* start, const FTInsertionOffset* end) const {
    auto segment = fw::Ref<FTSegment>::make();
    for (const auto& part : rangeParagraphs(*this, start, end))
        segment->addParagraph(*part.paragraph);
    return segment;
}

} // namespace tv
