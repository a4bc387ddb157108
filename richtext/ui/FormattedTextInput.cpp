// The control's typing, input-method commits, editing keys and arrows.
//
// Least form: the editing keys are Backspace, forward Delete, Return (a
// line break inside the paragraph with Shift), Tab and the four arrows,
// with Shift extending the selection by character or line, Command moving
// to the line's or the document's ends and Option moving by words and
// paragraphs, Home, End, the page keys and word deletion with Option;
// paragraph moves and the Shift+Option selections are not handled yet,
// an arrow key held down is not told from its command, and a deleted
// character's style is not kept for what is typed next.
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

namespace {

const QChar kReturn(13);
const QChar kLineBreak(11);
const QChar kTab(9);

bool isOneOf(const QString& command, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return command == QLatin1String(n); });
}

} // namespace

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

// --- typing ----------------------------------------------------------------------------

// Before the control opens it has no document, and keys change nothing.
bool FormattedText::beginInput(bool& previous) {
    if (inMouseDownEvent || !getDoc())
        return false;
    setVisibleCursorState(false);
    previous = setInhibitUpdates(true);
    // A caret left past its paragraph's end goes back to that end.
    const auto d = getDoc();
    if (const auto paragraph = d->getInsertionPoint()->getCurrentParagraph()) {
        const auto length = paragraph->getLength();
        if (length < d->getInsertionOffset()->offset)
            d->setInsertionPoint(paragraph, length, false);
    }
    return true;
}

void FormattedText::endInput(bool previous, bool scroll) {
    getDoc()->blinkCaret(true);
    setInhibitUpdates(previous);
    updateFlag = true;
    scrollToCaretFlag = scroll;
}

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

// --- deletion ----------------------------------------------------------------------------

bool FormattedText::handleDeleteKeys(const QString& key) {
    if (key.size() != 1)
        return false;
    if (key.at(0).unicode() == 8) {
        handleBackwardDelete();
        return true;
    }
    if (key.at(0).unicode() == 127) {
        handleForwardDelete();
        return true;
    }
    return false;
}

void FormattedText::saveUndoDelete(const QString& name) {
    const auto d = getDoc();
    auto* undoManager = getUndoManager();
    if (!d->isSelected() || !undoManager)
        return;
    fw::Ref<FTInsertionOffset> start, end;
    d->getSelectionRange(start, end);
    if (const auto paragraph = start->getParagraph(); paragraph && start->offset > paragraph->getLength())
        start->offset = std::max<std::int64_t>(start->offset - 1, 0);
    undoManager->saveDelete(name, d->getXML(*start, *end), *start, *end);
}

void FormattedText::deleteOneCharacter(bool forward) {
    const auto d = getDoc();
    const auto caret = d->getInsertionOffset();
    fw::Ref<FTObject> item;
    if (!forward || d->isInResizeMode())
        item = d->getObjectAtOffset(*caret);
    else if (const auto next = caret->operator_add(1))
        item = d->getObjectAtOffset(*next);
    // Text typed next looks like the character deleted.
    if (item.as<FTStyleRun>())
        setStyleBinding(item);
    fw::Ref<FTParagraph> merged;
    updateFlag = d->deleteCharacter(forward, merged);
    d->clearResizePicture();
    fw::Ref<FTBase> deleted = merged ? fw::Ref<FTBase>(merged) : fw::Ref<FTBase>(item);
    if (auto* undoManager = getUndoManager(); deleted && undoManager) {
        if (forward)
            undoManager->saveForwardDelete(deleted, *d->getInsertionPoint());
        else
            undoManager->saveBackspace(deleted, *d->getInsertionPoint());
    }
}

void FormattedText::deleteSelectionForKey() {
    const auto d = getDoc();
    saveUndoDelete(QStringLiteral("Delete"));
    setSelectStyleBinding();
    d->deleteSelected();
    if (d->getLength() == 0)
        styleBinding = {};
}

void FormattedText::handleBackwardDelete() { deleteForKey(false); }

void FormattedText::handleForwardDelete() { deleteForKey(true); }

void FormattedText::deleteForKey(bool forward) {
    if (ReadOnly)
        return;
    // Deleting only shortens the text: whether it changed shows in its
    // length with the paragraph ends. A key that deleted nothing (Backspace
    // at the start) tells the host nothing, so the document is not marked changed.
    const auto d = getDoc();
    const auto size = [&d] { return d->getLength() + d->getParagraphCount(); };
    const auto before = size();
    if (d->isSelected())
        deleteSelectionForKey();
    else if (fw::Keyboard::optionKey())
        handleOptionDeleteWord(forward);
    else
        deleteOneCharacter(forward);
    if (size() != before)
        callTextChanged();
}

// Positions here count the characters of a paragraph's text with its
// objects (a tab, line break or picture is one character, and a divider),
// from 1; a paragraph's end is no divider, so the scan runs on into the
// neighbouring paragraph.
void FormattedText::handleOptionDeleteWord(bool forward) {
    const auto d = getDoc();
    if (d->isSelected())
        return;
    const std::int64_t step = forward ? 1 : -1;
    const std::int64_t count = d->getParagraphCount();
    const auto caret = d->getInsertionOffset();
    std::int64_t p = caret->paragraph;
    std::int64_t o = forward ? caret->offset : caret->offset - 1;
    QString text = d->getParagraph(p)->getText(true);
    const auto isDivider = [&](std::int64_t at) {
        return at >= 1 && at <= text.size() && FTUtilities::isWordDivider(QStringView(text).mid(at - 1, 1));
    };
    if (isDivider(o))
        o += step;
    while (p < count) {
        if (o < 0 || o > text.size()) {
            p += step;
            if (p < 0) {
                p = 0, o = 0;
                break;
            }
            if (p >= count)
                break;
            text = d->getParagraph(p)->getText(true);
            o = forward ? 1 : d->getParagraph(p)->getLength();
            continue;
        }
        if (isDivider(o))
            break;
        o += step;
    }
    auto a = d->newInsertionOffset(caret->paragraph, caret->offset);
    auto b = d->newInsertionOffset(std::min(p, count - 1), p >= count ? d->getParagraph(count - 1)->getLength() : o);
    a->bias = b->bias = false;
    if (a->operator_compare(b.get()) == 1)
        std::swap(a, b);
    if (a->paragraph == b->paragraph && a->offset == b->offset)
        return;
    d->selectSegment(a.get(), b.get());
    saveUndoDelete(forward ? QStringLiteral("Forward Delete") : QStringLiteral("Delete"));
    // As with one character: the style next to the caret that was deleted,
    // the word's first character forward, its last backward.
    if (forward)
        bindSelectionStyle(true);
    else
        setSelectStyleBinding();
    d->deleteSelected();
}

// --- the arrows ----------------------------------------------------------------------------

void FormattedText::closePlainMove() {
    const auto d = getDoc();
    d->setAnchor();
    if (auto* undoManager = getUndoManager())
        undoManager->startNewInsertion(*d->getInsertionPoint()->getOffset());
}

void FormattedText::endArrow() {
    scrollToCaret();
    styleBinding = {};
}

// Left and Right mirror each other: toward the start or toward the end.
void FormattedText::horizontalArrow(bool right) {
    const auto d = getDoc();
    const bool shift = fw::Keyboard::shiftKey(), command = fw::Keyboard::commandKey();
    const auto toLineEnd = [&](bool recompute) {
        if (right)
            d->moveInsertionPointToLineEnd(recompute);
        else
            d->moveInsertionPointToLineStart(recompute);
    };
    if (!shift && command) {
        toLineEnd(false);
    } else if (!shift) {
        if (d->isSelected()) {
            // The selection collapses to its end; only Right recomputes the column.
            fw::Ref<FTInsertionOffset> start, end;
            d->getSelectionRange(start, end);
            d->deselectAll();
            d->setInsertionPoint(right ? end.get() : start.get(), right);
        } else if (fw::Keyboard::optionKey()) {
            const auto word = d->findWordBoundaryAtInsertion(right, false);
            d->setInsertionPoint(word.get(), false);
        } else {
            d->moveInsertionPoint(right ? 1 : -1, true);
        }
        closePlainMove();
    } else if (command) {
        const auto from = d->getInsertionOffset();
        toLineEnd(true);
        const auto to = d->getInsertionOffset();
        d->selectSegment(from.get(), to.get());
    } else {
        d->addToSelection(right ? 1 : -1);
    }
    endArrow();
}

void FormattedText::handleLeftArrowKey() { horizontalArrow(false); }

void FormattedText::handleRightArrowKey() { horizontalArrow(true); }

void FormattedText::moveByLine(std::int64_t count) {
    const auto d = getDoc();
    const auto x = static_cast<std::int64_t>(d->getInsertionPoint()->getCaretOffset(false));
    d->moveInsertionPointByLine(count, x, getDisplayScale());
}

void FormattedText::handleUpArrowKey() {
    const auto d = getDoc();
    const bool shift = fw::Keyboard::shiftKey();
    if (!shift && fw::Keyboard::commandKey()) {
        d->moveInsertionPointToBeginning(false);
    } else if (!shift) {
        if (d->isSelected()) {
            fw::Ref<FTInsertionOffset> start, end;
            d->getSelectionRange(start, end);
            d->deselectAll();
            const auto before = start->operator_subtract(1);
            d->setInsertionPoint(before ? before.get() : start.get(), true);
        }
        if (fw::Keyboard::optionKey()) {
            auto p = d->getInsertionOffset();
            if (p->offset == 0)
                p->paragraph = std::max<std::int64_t>(p->paragraph - 1, 0);
            p->offset = 0;
            d->setInsertionPoint(p.get(), false);
        } else {
            moveByLine(-1);
        }
        closePlainMove();
    } else {
        d->addToSelectionByLine(-1);
    }
    endArrow();
}

void FormattedText::handleDownArrowKey() {
    const auto d = getDoc();
    if (!fw::Keyboard::shiftKey()) {
        if (d->isSelected()) {
            fw::Ref<FTInsertionOffset> start, end;
            d->getSelectionRange(start, end);
            d->deselectAll();
            d->setInsertionPoint(end.get(), true);
        }
        if (fw::Keyboard::optionKey()) {
            auto p = d->getInsertionOffset();
            if (p->offset == d->getParagraph(p->paragraph)->getLength())
                p->paragraph = std::min<std::int64_t>(p->paragraph + 1, d->getParagraphCount() - 1);
            p->offset = d->getParagraph(p->paragraph)->getLength();
            p->bias = false;
            d->setInsertionPoint(p.get(), true);
        } else {
            moveByLine(1);
        }
        closePlainMove();
    } else {
        d->addToSelectionByLine(1);
    }
    endArrow();
}

// --- Home, End and the page keys -------------------------------------------------------------
// They scroll by whole display heights and leave the caret and selection;
// Home and End move or select to the document's ends.

void FormattedText::handleHomeKey() {
    const auto d = getDoc();
    if (fw::Keyboard::optionKey())
        return;
    if (fw::Keyboard::shiftKey()) {
        const auto start = d->newInsertionOffset(0, 0);
        start->bias = false;
        const auto caret = d->getInsertionOffset();
        d->selectSegment(start.get(), caret.get());
        updateDisplay(true, true);
        return;
    }
    d->moveInsertionPointToBeginning(true);
    if (getVScrollbar())
        d->moveToPage(0);
}

void FormattedText::handleEndKey() {
    const auto d = getDoc();
    if (fw::Keyboard::optionKey())
        return;
    if (fw::Keyboard::shiftKey()) {
        const auto last = d->getParagraphCount() - 1;
        const auto end = d->newInsertionOffset(last, d->getParagraph(last)->getLength());
        end->bias = false;
        const auto caret = d->getInsertionOffset();
        d->selectSegment(caret.get(), end.get());
        updateDisplay(true, true);
        return;
    }
    if (fw::Keyboard::commandKey())
        d->moveInsertionPointToEnd(true);
    else if (getVScrollbar())
        d->moveToPage(d->getNumberOfPages());
}

void FormattedText::HandlePageUp(bool restore) {
    setInhibitUpdates(restore);
    std::int64_t v = 0;
    if (const auto* bar = getVScrollbar())
        v = std::max<std::int64_t>(bar->value() - getDisplayHeight(), 0);
    scrollToCaretFlag = false;
    vScrollTo(v);
}

void FormattedText::HandlePageDown(bool restore) {
    setInhibitUpdates(restore);
    const auto* bar = getVScrollbar();
    if (!bar)
        return;
    scrollToCaretFlag = false;
    vScrollTo(std::min<std::int64_t>(bar->value() + getDisplayHeight(), bar->maximum()));
}

// --- commands and keys ---------------------------------------------------------------------

bool FormattedText::Event_DoCommand(const QString& command) {
    if (DoCommand(command))
        return true;
    return TIC_DoCommand(command);
}

bool FormattedText::callDoCommand(const QString& command) { return TIC_DoCommand(command); }

bool FormattedText::TIC_DoCommand(const QString& command) {
    if (inMouseDownEvent)
        return true;
    bool previous = false;
    if (!beginInput(previous))
        return false;
    const auto arrow = [this](void (FormattedText::*handler)()) {
        (this->*handler)();
        callSelectionChangedEvent();
    };
    if (isOneOf(command, {"moveLeft:", "moveWordLeft:", "moveLeftAndModifySelection:",
                          "moveWordLeftAndModifySelection:", "moveToLeftEndOfLine:",
                          "moveToLeftEndOfLineAndModifySelection:"})) {
        arrow(&FormattedText::handleLeftArrowKey);
    } else if (isOneOf(command, {"moveRight:", "moveWordRight:", "moveRightAndModifySelection:",
                                 "moveToRightEndOfLine:", "moveToRightEndOfLineAndModifySelection:"})) {
        arrow(&FormattedText::handleRightArrowKey);
    } else if (isOneOf(command, {"moveDown:", "moveToEndOfLine:", "moveForward:", "moveDownAndModifySelection:",
                                 "moveToEndOfLineAndModifySelection:"})) {
        arrow(&FormattedText::handleDownArrowKey);
    } else if (isOneOf(command, {"moveUp:", "moveToBeginningOfLine:", "moveToBeginningOfDocument:",
                                 "moveBackward:", "moveUpAndModifySelection:",
                                 "moveToBeginningOfLineAndModifySelection:"})) {
        arrow(&FormattedText::handleUpArrowKey);
    } else if (isOneOf(command, {"moveToBeginningOfParagraph:", "moveToBeginningOfParagraphAndModifySelection:"})) {
        getDoc()->moveInsertionPointToParagraphStart(false);
    } else if (isOneOf(command, {"moveToEndOfParagraph:", "moveToEndOfParagraphAndModifySelection:"})) {
        getDoc()->moveInsertionPointToParagraphEnd(false);
    } else if (isOneOf(command, {"deleteBackward:", "deleteWordBackward:"})) {
        TIC_DeleteBackward();
    } else if (isOneOf(command, {"deleteForward:", "deleteWordForward:"})) {
        handleForwardDelete();
    } else if (isOneOf(command, {"scrollPageDown:", "pageDown:", "pageDownAndModifySelection:"})) {
        HandlePageDown(previous);
    } else if (isOneOf(command, {"scrollPageUp:", "pageUp:", "pageUpAndModifySelection:"})) {
        HandlePageUp(previous);
    } else if (isOneOf(command, {"scrollToBeginningOfDocument:", "moveToBeginningOfDocumentAndModifySelection:"})) {
        setInhibitUpdates(previous);
        handleHomeKey();
    } else if (isOneOf(command,
                       {"scrollToEndOfDocument:", "moveToEndOfDocument:", "moveToEndOfDocumentAndModifySelection:"})) {
        setInhibitUpdates(previous);
        handleEndKey();
    } else if (isOneOf(command, {"insertNewline:", "insertNewlineIgnoringFieldEditor:"})) {
        callKeyDown(QString(fw::Keyboard::shiftKey() ? kLineBreak : kReturn));
    } else if (isOneOf(command, {"insertTab:", "insertTabIgnoringFieldEditor:"})) {
        if (AutoComplete)
            handleAutoCompleteKey();
        else
            TIC_InsertText(QString(kTab), std::nullopt);
    } else if (isOneOf(command, {"deleteToEndOfLine:", "deleteToEndOfParagraph:", "deleteToBeginningOfLine:",
                                 "deleteToBeginningOfParagraph:", "yank:", "toggleOverwrite:",
                                 "cancelOperation:"})) {
        // Accepted, and nothing is done.
    } else {
        setInhibitUpdates(previous);
        return false;
    }
    // The page and document scrolls keep the view where they put it.
    endInput(previous, !isOneOf(command, {"scrollPageDown:", "pageDown:", "pageDownAndModifySelection:",
                                          "scrollPageUp:", "pageUp:", "pageUpAndModifySelection:",
                                          "scrollToEndOfDocument:", "scrollToBeginningOfDocument:",
                                          "moveToEndOfDocumentAndModifySelection:",
                                          "moveToBeginningOfDocumentAndModifySelection:"}));
    return true;
}

bool FormattedText::callKeyDown(const QString& key) {
    if (inMouseDownEvent)
        return true;
    if (AutoComplete && key == QString(kTab)) {
        handleAutoCompleteKey();
        return true;
    }
    bool previous = false;
    if (!beginInput(previous))
        return false;
    if (key.isEmpty()) {
        setInhibitUpdates(previous);
        return false;
    }
    const ushort code = key.at(0).unicode();
    if (fw::Keyboard::commandKey() && code != 8 && code != 127) {
        setInhibitUpdates(previous);
        return false;
    }
    const auto d = getDoc();
    const bool arrowKey = key.size() == 1 && code >= 28 && code <= 31;
    if (arrowKey) {
        static constexpr void (FormattedText::*kArrows[])() = {
            &FormattedText::handleLeftArrowKey, &FormattedText::handleRightArrowKey,
            &FormattedText::handleUpArrowKey, &FormattedText::handleDownArrowKey};
        (this->*kArrows[code - 28])();
        callSelectionChangedEvent();
    } else if (!handleDeleteKeys(key) && !filterKey(key) && !ReadOnly) {
        fw::Ref<FTInsertionOffset> position;
        if (d->isSelected()) {
            saveUndoDelete(QStringLiteral("Delete"));
            fw::Ref<FTInsertionOffset> end;
            d->getSelectionRange(position, end);
        } else {
            position = d->getInsertionPoint()->getOffset();
        }
        if (auto* undoManager = getUndoManager())
            undoManager->saveTyping(key, *position);
        QString typed = key;
        KeyPress(typed);
        d->isTyping = true;
        d->insertString(typed, styleBinding);
        d->isTyping = false;
        styleBinding = {};
        callTextChanged();
    }
    endInput(previous, true);
    return true;
}

bool FormattedText::filterKey(const QString& key) const {
    const ushort c = key.at(0).unicode();
    if (c >= 32 && c <= 127)
        return false;
    if (c == 13 || c == 9 || c == 11)
        return false;
    // Least form: a character above 127 is always taken (function keys give none here).
    return c < 32;
}

} // namespace tv
