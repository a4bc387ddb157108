// Typed text and input-method text: the text indices the text-input canvas
// speaks, insertion over the caret or the selection, the composition.
#include "richtext/ui/FormattedText.h"

#include <algorithm>

#include "framework/gui/Keys.h"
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

fw::Ref<FTInsertionOffset> FormattedText::TIC_GetInsertionOffsetFromOffset(std::int64_t index) const {
    const auto d = getDoc();
    if (!d)
        return {};
    if (index < 0) {
        auto start = d->newInsertionOffset(0, 0);
        start->bias = true;
        return start;
    }
    const std::int64_t count = d->getParagraphCount();
    for (std::int64_t p = 0; p < count; ++p) {
        const std::int64_t length = d->getParagraph(p)->getLength();
        if (index <= length)
            return d->newInsertionOffset(p, index);
        index -= length + 1;
    }
    return d->newInsertionOffset(count - 1, d->getParagraph(count - 1)->getLength());
}

std::int64_t FormattedText::TIC_GetOffsetFromInsertionOffset(const FTInsertionOffset& position) const {
    const auto d = getDoc();
    std::int64_t index = position.offset;
    for (std::int64_t p = 0; d && p < position.paragraph && p < d->getParagraphCount(); ++p)
        index += d->getParagraph(p)->getLength() + 1;
    return index;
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

void FormattedText::CallSetIncompleteText(const QString& text, std::optional<fw::TextRange> replacement,
                                          fw::TextRange) {
    if (!replacement && TIC_m_incompleteTextRange)
        replacement = TIC_m_incompleteTextRange;
    TIC_InsertText(text, replacement);
    const int length = int(text.size());
    if (replacement)
        TIC_m_incompleteTextRange = fw::TextRange{replacement->location, length};
    else
        TIC_m_incompleteTextRange =
            fw::TextRange{int(TIC_GetOffsetFromInsertionOffset(*getDoc()->getInsertionOffset())) - length + 1, length};
}

void FormattedText::Event_DiscardIncompleteText() { callDiscardIncompleteText(); }

void FormattedText::callDiscardIncompleteText() {
    // Without composed text there is nothing to commit: an empty insertion
    // over a standing selection would only record a deletion that deletes nothing.
    if (TIC_m_incompleteTextRange)
        TIC_DeleteText(TIC_m_incompleteTextRange);
    TIC_m_incompleteTextRange.reset();
}

std::optional<fw::TextRange> FormattedText::Event_IncompleteTextRange() { return TIC_m_incompleteTextRange; }

fw::TextRange FormattedText::Event_SelectedRange() {
    const auto d = getDoc();
    if (!d)
        return {};
    fw::Ref<FTInsertionOffset> start, end;
    if (d->isSelected()) {
        d->getSelectionRange(start, end);
    } else {
        start = d->getInsertionOffset();
        end = start;
    }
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
    const auto end = TIC_GetInsertionOffsetFromOffset(range->endLocation());
    return getDoc()->getText(*start, *end);
}

bool FormattedText::Event_IsEditable() { return true; }

void FormattedText::TIC_InsertText(const QString& text, std::optional<fw::TextRange> range) {
    bool previous = false;
    if (!beginInput(previous))
        return;
    if (!ReadOnly) {
        const auto d = getDoc();
        fw::Ref<FTInsertionOffset> start;
        if (!range && !d->isSelected()) {
            start = d->getInsertionPoint()->getOffset();
        } else if (!range) {
            saveUndoDelete(QStringLiteral("Delete"));
            fw::Ref<FTInsertionOffset> end;
            d->getSelectionRange(start, end);
        } else {
            start = TIC_GetInsertionOffsetFromOffset(range->location - 1);
            auto end = start->operator_add(range->length);
            if (!end)
                end = TIC_GetInsertionOffsetFromOffset(callTextLength());
            d->selectSegment(start.get(), end.get());
            fw::Ref<FTInsertionOffset> selectedEnd;
            d->getSelectionRange(start, selectedEnd);
            if (!d->isSelected())
                d->setInsertionPoint(start.get(), true);
        }
        if (auto* undoManager = getUndoManager())
            undoManager->saveTyping(text, *start);
        d->isTyping = true;
        d->insertString(text, styleBinding);
        d->isTyping = false;
        styleBinding = {};
        callTextChanged();
    }
    endInput(previous, true);
}

void FormattedText::TIC_DeleteText(std::optional<fw::TextRange> range) { TIC_InsertText(QString(), range); }

void FormattedText::TIC_DeleteBackward() {
    bool previous = false;
    if (!beginInput(previous))
        return;
    handleBackwardDelete();
    endInput(previous, true);
}

} // namespace tv
