// The keyboard focus: the caret blinks and the Edit items follow the
// control while it has it.
#include "richtext/ui/FormattedText.h"

#include <QContextMenuEvent>

#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTControlTimers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTPicture.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

void FormattedText::Event_GotFocus() { callGotFocus(); }

void FormattedText::Event_LostFocus() {
    if (AutoComplete && m_bAutoCompleteVisible)
        return;
    callLostFocus();
}

void FormattedText::setEditMenuAutoEnable(bool enable) {
    struct Entry {
        const char* name;
        bool FTUtilities::AutoEnableData::*saved;
    };
    static constexpr Entry kItems[] = {
        {"EditUndo", &FTUtilities::AutoEnableData::undo},   {"EditRedo", &FTUtilities::AutoEnableData::redo},
        {"EditCut", &FTUtilities::AutoEnableData::cut},     {"EditCopy", &FTUtilities::AutoEnableData::copy},
        {"EditPaste", &FTUtilities::AutoEnableData::paste}, {"EditClear", &FTUtilities::AutoEnableData::clear}};
    // The state kept is the one from before the control took the items: a
    // second focus-in (or a call from code) switches them off again but
    // keeps nothing, or it would keep the control's own "off" and the items
    // would never enable themselves again; giving back twice does nothing.
    if (enable && !editMenuAutoEnableKept_)
        return;
    const bool keep = !enable && !editMenuAutoEnableKept_;
    editMenuAutoEnableKept_ = !enable;
    for (const Entry& e : kItems) {
        fw::MenuItem* item = fw::MenuBar::model().find(QLatin1String(e.name));
        if (!item)
            continue;
        if (enable) {
            item->setAutoEnabled(editMenuAutoEnableState.*e.saved);
        } else {
            if (keep)
                editMenuAutoEnableState.*e.saved = item->autoEnabled();
            item->setAutoEnabled(false);
        }
    }
}

void FormattedText::callGotFocus() {
    setVisibleCursorState(true);
    setEditMenuAutoEnable(false);
    if (insertionPointTimer)
        insertionPointTimer->start();
    if (updateTimer)
        updateTimer->start();
    m_focusState = true;
    if (const auto d = getDoc())
        if (const auto picture = d->getResizePicture())
            picture->callGotFocus();   // only a custom object does anything
    blinkCaret(true);
    GotFocus();
    updateDisplay(false, true);
}

void FormattedText::callLostFocus() {
    if (insertionPointTimer)
        insertionPointTimer->stop();
    if (updateTimer)
        updateTimer->stop();
    blinkCaret(false);
    if (const auto d = getDoc())
        if (const auto picture = d->getResizePicture())
            picture->callLostFocus();
    m_focusState = false;
    setEditMenuAutoEnable(true);
    LostFocus();
    updateDisplay(false, true);
    setVisibleCursorState(true);
    setMouseCursor(std::nullopt);   // the control's own pointer shape is dropped
}

bool FormattedText::Event_ConstructContextualMenu(fw::MenuItem& base, int x, int y) {
    if (IsHiDPT) {
        x <<= 1;
        y <<= 1;
    }
    return callConstructContexualMenu(base, x, y);
}

bool FormattedText::Event_ContextualMenuAction(fw::MenuItem& item) { return callContextualMenuAction(item); }

namespace {
// The name of the menu entries a picture adds; each one's index is its
// place in the picture's own list.
const QString kPictureEntry = QStringLiteral("FTPictureMenuEntry");
} // namespace

bool FormattedText::callConstructContexualMenu(fw::MenuItem& base, int x, int y) {
    targetContextualMenuPicture = nullptr;
    contextualPictureEntries_.clear();
    const auto d = getDoc();
    if (!d)
        return false;
    contextualInsertionOffset = d->getInsertionOffset();
    const auto saved = d->getInsertionOffset();
    // The caret goes to the click only to find the paragraph there; it
    // comes back before anything else happens.
    bool bias = false;
    d->findInsertionPoint(x, y, bias);
    std::int64_t page = 0, px = 0, py = 0;
    convertDisplayToPageCoordinates(x, y, page, px, py);
    const auto paragraph = d->getInsertionPoint()->getCurrentParagraph();
    d->setInsertionPoint(saved.get(), false);
    if (paragraph) {
        if (const auto picture = paragraph->findPictureAtPoint(px, py)) {
            targetContextualMenuPicture = picture;
            FTMenu menu;
            if (picture->callConstructContextualMenu(menu, x, y)) {
                for (std::size_t i = 0; i < menu.entries.size(); ++i) {
                    fw::MenuItem* entry = base.append(kPictureEntry, menu.entries[i].text);
                    entry->setIndex(int(i));
                    contextualPictureEntries_.emplace_back(menu.entries[i].text, menu.entries[i].tag);
                }
                return true;
            }
        }
    }
    return ConstructContextualMenu(base, x, y);
}

bool FormattedText::callContextualMenuAction(fw::MenuItem& item) {
    const auto d = getDoc();
    if (!d || !d->getParagraph(d->getInsertionOffset()->paragraph))
        return false;
    if (targetContextualMenuPicture && item.name() == kPictureEntry && item.index() >= 0 &&
        std::size_t(item.index()) < contextualPictureEntries_.size()) {
        const auto& [text, tag] = contextualPictureEntries_[std::size_t(item.index())];
        if (targetContextualMenuPicture->callContextualMenuAction(FTMenu::Entry{text, tag}))
            return true;
    }
    if (contextualInsertionOffset)
        d->setInsertionPoint(contextualInsertionOffset.get(), false);
    const bool handled = ContextualMenuAction(item);
    inMouseDownEvent = false;
    targetContextualMenuPicture = nullptr;
    return handled;
}

void FormattedText::contextMenuEvent(QContextMenuEvent* e) {
    fw::TextInputCanvas::contextMenuEvent(e);
    // The menu has closed, chosen from or not: the contextual click's press
    // ends here, or every key would stay swallowed until the next click.
    inMouseDownEvent = false;
    targetContextualMenuPicture = nullptr;
    contextualPictureEntries_.clear();
}

} // namespace tv
