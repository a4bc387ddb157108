// The single-key entry: a key routed to the arrow, page and deletion
// handlers, screened by the filter, or typed with undo and the host's events.
#include "richtext/ui/FormattedText.h"

#include "framework/gui/Keys.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/items/FTPicture.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

namespace {

constexpr ushort kKeypadEnter = 3;
constexpr ushort kBackspace = 8;
constexpr ushort kTab = 9;
constexpr ushort kLineBreak = 11;
constexpr ushort kReturn = 13;
constexpr ushort kLeftArrow = 28, kDownArrow = 31;
constexpr ushort kDelete = 127;

// Function keys F1 to F16, keypad Clear and Help, by the codes the keyboard
// state is asked with: characters they make are not typed.
constexpr int kFunctionKeys[] = {0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64, 0x65,
                                 0x6D, 0x67, 0x6F, 0x69, 0x6B, 0x71, 0x6A, 0x47, 0x72};

bool isArrow(ushort code) { return code >= kLeftArrow && code <= kDownArrow; }

} // namespace

bool FormattedText::callKeyDown(const QString& key) {
    if (inMouseDownEvent)
        return true;
    bool saved = false;
    if (!beginInput(saved))
        return false;
    if (key.isEmpty()) {
        // The page keys have no text; held, they still page (a key the
        // completion pop-up passed on).
        if (handlePageKeys(saved))
            return true;
        setInhibitUpdates(saved);
        return false;
    }
    const ushort code = key.at(0).unicode();
    // Command keys are the menus' shortcuts, except the deletions.
    if (!isArrow(code) && isCommandKeyPressed() && code != kBackspace && code != kDelete) {
        setInhibitUpdates(saved);
        return false;
    }
    if (AutoComplete && code == kTab) {
        handleAutoCompleteKey();
        endInput(saved, true);
        return true;
    }
    if (handleArrowKeys(key)) {
        callSelectionChangedEvent();
        endInput(saved, true);
        return true;
    }
    // A page key held (a key the completion pop-up passed on): the page
    // handler gives the update state back itself.
    if (handlePageKeys(saved))
        return true;
    const auto d = getDoc();
    QString typed = key;
    if (d->isInResizeMode()) {
        const auto picture = d->getResizePicture();
        if (picture && picture->callKeyDown(key)) {
            endInput(saved, true);
            return true;
        }
        if (code != kDelete)
            d->setInsertionPoint((*d->getInsertionOffset() + 1).get(), false);
        if (code != kBackspace && code != kDelete) {
            // The key takes the picture's place.
            handleDeleteKeys(QString(QChar(kBackspace)));
            d->setResizePicture();
        }
    }
    if (handleDeleteKeys(key)) {
        endInput(saved, true);
        return true;
    }
    if (code == kKeypadEnter) {
        typed = QString(QChar(kReturn));
    } else if (filterKeys(key)) {
        endInput(saved, true);
        return true;
    }
    if (ReadOnly) {
        endInput(saved, true);
        return true;
    }
    // The host may change the key; what it leaves is what goes in and what
    // the typing step records. Nothing left: nothing typed.
    KeyPress(typed);
    if (typed.isEmpty()) {
        endInput(saved, true);
        return true;
    }
    fw::Ref<FTInsertionOffset> position;
    if (d->isSelected()) {
        saveUndoDelete(QStringLiteral("Delete"));
        fw::Ref<FTInsertionOffset> end;
        d->getSelectionRange(position, end);
    } else {
        position = d->getInsertionPoint()->getOffset();
    }
    // One position a character, so Undo takes back all a handler made of the key.
    recordTyping(typed, *position);
    // A new paragraph splits lines that must be laid out first.
    if (typed == QString(QChar(kReturn)))
        d->compose();
    d->isTyping = true;
    d->insertString(typed, styleBinding);
    d->isTyping = false;
    styleBinding = {};
    callTextChanged();
    endInput(saved, true);
    return true;
}

bool FormattedText::filterKeys(const QString& key) {
    if (key.isEmpty())
        return true;
    const ushort c = key.at(0).unicode();
    if (c >= 32 && c <= 127)
        return false;
    if (c == kReturn || c == kTab || c == kLineBreak)
        return false;
    if (c < 32)
        return true;
    for (const int functionKey : kFunctionKeys)
        if (fw::Keyboard::asyncKeyDown(functionKey))
            return true;
    return false;
}

bool FormattedText::handleArrowKeys(const QString& key) {
    if (key.size() != 1 || !isArrow(key.at(0).unicode()))
        return false;
    static constexpr void (FormattedText::*kArrows[])() = {
        &FormattedText::handleLeftArrowKey, &FormattedText::handleRightArrowKey, &FormattedText::handleUpArrowKey,
        &FormattedText::handleDownArrowKey};
    (this->*kArrows[key.at(0).unicode() - kLeftArrow])();
    return true;
}

void FormattedText::clearKeyStrokeTiming() {
    keyStrokesTotal = 0;
    keyTimeTotal = 0.0;
}

} // namespace tv
