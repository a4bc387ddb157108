// Typed text and input-method text: the text indices the text-input canvas
// speaks, insertion over the caret or the selection, the composition.
#include "richtext/ui/FormattedText.h"

#include <algorithm>
#include <utility>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

// --- text indices ---------------------------------------------------------------------

// Both ask the document's kept paragraph starts, which every change of
// a paragraph's length or of the paragraph list brings up to date.
fw::Ref<FTInsertionOffset> FormattedText::TIC_GetInsertionOffsetFromOffset(std::int64_t index) const {
    const auto d = getDoc();
    if (!d)
        return {};
    if (index < 0) {
        auto start = d->newInsertionOffset(0, 0);
        start->bias = true;
        return start;
    }
    if (d->getParagraphCount() == 0)
        return d->newInsertionOffset(0, 0);
    const auto p = d->findParagraphAtTextIndex(index);
    const auto length = d->getParagraph(p)->getLength();
    return d->newInsertionOffset(p, std::min(index - d->getTextIndexOfParagraph(p), length));
}

std::int64_t FormattedText::TIC_GetOffsetFromInsertionOffset(const FTInsertionOffset& position) const {
    const auto d = getDoc();
    if (!d)
        return position.offset;
    return position.offset + d->getTextIndexOfParagraph(position.paragraph);
}

// --- the text-input client's events ------------------------------------------------------

void FormattedText::Event_InsertText(const QString& text, std::optional<fw::TextRange> range) {
    callInsertTextEvent(text, range);
}

void FormattedText::callInsertTextEvent(const QString& text, std::optional<fw::TextRange> range) {
    // The commit of an input method replaces the text it composed.
    if (!range && TIC_m_incompleteTextRange)
        range = TIC_m_incompleteTextRange;
    TIC_InsertText(text, range);
    TIC_m_incompleteTextRange.reset();
}

void FormattedText::Event_SetIncompleteText(const QString& text, std::optional<fw::TextRange> replacement,
                                            fw::TextRange relativeSelection) {
    CallSetIncompleteText(text, replacement, relativeSelection);
}

// The composition is document text that undo does not know: only its
// commit is recorded, so one Undo takes back exactly the committed text.
void FormattedText::CallSetIncompleteText(const QString& text, std::optional<fw::TextRange> replacement,
                                          fw::TextRange) {
    if (!replacement && TIC_m_incompleteTextRange)
        replacement = TIC_m_incompleteTextRange;
    // Where nothing went in (read-only, during a press) no composition is
    // stored: a range over text that is not composed would be removed by
    // the next discard.
    if (!insertTyped(text, replacement, false))
        return;
    const int length = int(text.size());
    if (replacement)
        TIC_m_incompleteTextRange = fw::TextRange{replacement->location, length};
    else
        TIC_m_incompleteTextRange =
            fw::TextRange{int(TIC_GetOffsetFromInsertionOffset(*getDoc()->getInsertionOffset())) - length + 1, length};
}

void FormattedText::Event_DiscardIncompleteText() { callDiscardIncompleteText(); }

// The input method gave up its composition: it leaves the document. It was
// never recorded, so nothing is recorded for its going either; a selection
// it replaced stays deleted, undone by its own "Delete" step.
void FormattedText::callDiscardIncompleteText() {
    const auto composed = std::exchange(TIC_m_incompleteTextRange, std::nullopt);
    if (composed)
        TIC_DeleteText(composed);
}

std::optional<fw::TextRange> FormattedText::Event_IncompleteTextRange() { return TIC_m_incompleteTextRange; }

fw::TextRange FormattedText::Event_SelectedRange() {
    const auto d = getDoc();
    if (!d)
        return {};
    if (!d->isSelected()) {
        const auto a = TIC_GetOffsetFromInsertionOffset(*d->getInsertionOffset());
        return fw::TextRange{int(a + 1), 1};
    }
    fw::Ref<FTInsertionOffset> start, end;
    d->getSelectionRange(start, end);
    const auto a = TIC_GetOffsetFromInsertionOffset(*start);
    const auto b = TIC_GetOffsetFromInsertionOffset(*end);
    return fw::TextRange{int(a + 1), int(b - a + 1)};
}

int FormattedText::Event_TextLength() { return callTextLength(); }

int FormattedText::callTextLength() {
    const auto d = getDoc();
    if (!d)
        return 0;
    const auto n = d->getParagraphCount();
    return int(d->getLength() + (n > 1 ? n - 1 : 0));
}

QString FormattedText::Event_TextForRange(fw::TextRange range) { return callTextForRange(range); }

QString FormattedText::callTextForRange(std::optional<fw::TextRange> range) {
    if (!range || !getDoc())
        return {};
    const auto start = TIC_GetInsertionOffsetFromOffset(range->location);
    // The end from the start's paragraph on: one walk for both.
    const auto end = range->location < 0 ? fw::Ref<FTInsertionOffset>()
                     : range->length > 0  ? start->operator_add(range->length)
                                          : start;
    return getDoc()->getText(*start, end ? *end : *TIC_GetInsertionOffsetFromOffset(range->endLocation()));
}

bool FormattedText::Event_IsEditable() { return true; }

void FormattedText::TIC_InsertText(const QString& text, std::optional<fw::TextRange> range) {
    insertTyped(text, range, true);
}

// The text of a range handed to InsertText (its location one past its first
// index) selected, and its start.
void FormattedText::selectTextRange(fw::TextRange range, fw::Ref<FTInsertionOffset>& start) {
    const auto d = getDoc();
    start = TIC_GetInsertionOffsetFromOffset(range.location - 1);
    auto end = start->operator_add(range.length);
    if (!end)
        end = TIC_GetInsertionOffsetFromOffset(callTextLength());
    // An empty range is a place: whatever stood selected stays in the text.
    if (start->operator_compare(end.get()) == 0) {
        d->setInsertionPoint(start.get(), true);
        return;
    }
    d->selectSegment(start.get(), end.get());
    fw::Ref<FTInsertionOffset> selectedEnd;
    d->getSelectionRange(start, selectedEnd);
}

void FormattedText::recordTyping(const QString& text, const FTInsertionOffset& start) {
    auto* undoManager = getUndoManager();
    if (!undoManager)
        return;
    auto at = start.clone();
    for (const QChar c : text) {
        undoManager->saveTyping(QString(c), *at);
        if (c == QChar(13))
            at->paragraph += 1, at->offset = 0;
        else
            at->offset += 1;
    }
}

bool FormattedText::insertTyped(const QString& text, std::optional<fw::TextRange> range, bool record) {
    bool previous = false;
    if (!beginInput(previous))
        return false;
    const bool inserted = !ReadOnly;
    if (inserted) {
        const auto d = getDoc();
        fw::Ref<FTInsertionOffset> start;
        if (!range && !d->isSelected()) {
            noteTypedParagraph(text);
            start = d->getInsertionPoint()->getOffset();
        } else if (!range) {
            saveUndoDelete(QStringLiteral("Delete"));
            fw::Ref<FTInsertionOffset> end;
            d->getSelectionRange(start, end);
        } else {
            selectTextRange(*range, start);
        }
        if (record)
            recordTyping(text, *start);
        d->isTyping = true;
        d->insertString(text, styleBinding);
        d->isTyping = false;
        styleBinding = {};
        callTextChanged();
    }
    endInput(previous, true);
    return inserted;
}

// The range's text goes without an undo step (the composition's own).
void FormattedText::TIC_DeleteText(std::optional<fw::TextRange> range) {
    if (!range || range->length <= 0)
        return;
    bool previous = false;
    if (!beginInput(previous))
        return;
    if (!ReadOnly) {
        fw::Ref<FTInsertionOffset> start;
        selectTextRange(*range, start);
        if (getDoc()->isSelected()) {
            getDoc()->deleteSelected();
            callTextChanged();
        }
    }
    endInput(previous, true);
}

void FormattedText::TIC_DeleteBackward() {
    bool previous = false;
    if (!beginInput(previous))
        return;
    handleBackwardDelete();
    endInput(previous, true);
}

} // namespace tv
