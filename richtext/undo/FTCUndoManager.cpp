// The undo manager keeps two stacks of items, the newest last. Typing and
// single deletions gather into one item each while nothing else happens in
// between; any other edit is appended as an item of its own, after which an
// empty typing item at the caret sits on top (not undoable: the first key
// replaces it). Hence the look one below the top in current(), pending() and
// saveDeletion().
//
// Two rules differ from a plain stack, both to keep stored positions valid:
// a typed key empties the redo stack (the redo items' positions describe the
// document before the key), and undo with nothing undoable does nothing.
#include "richtext/undo/FTCUndoManager.h"

#include <typeinfo>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/undo/FTCUndoAttributes.h"
#include "richtext/undo/FTCUndoImage.h"
#include "richtext/undo/FTCUndoBackspace.h"
#include "richtext/undo/FTCUndoMove.h"
#include "richtext/undo/FTCUndoRange.h"
#include "richtext/undo/FTCUndoTyping.h"

namespace tv {

// A limit of 0 is raised to 1, because at 0 the empty typing item pushed after an edit would evict
// that very edit.
FTCUndoManager::FTCUndoManager(const fw::Ref<FormattedTextInterface>& control, std::int64_t limit)
    : control_(control), doc_(control->getDoc()) {
    setStackLimit(limit == 0 ? 1 : limit);
}

FTCUndoManager::~FTCUndoManager() = default;

// Keeps the newest limit + 1 items; the extra place is for the empty typing item on top. With
// limit 2 and five items, 5 - 1 > 2 holds, so the oldest two go and three stay. A negative limit
// is stored as -1 and trims nothing.
void FTCUndoManager::setStackLimit(std::int64_t limit) {
    stackLimit_ = limit < -1 ? -1 : limit;
    if (stackLimit_ >= 0 && std::int64_t(undoStack_.size()) - 1 > stackLimit_)
        undoStack_.erase(undoStack_.begin(), undoStack_.end() - (stackLimit_ + 1));
}

namespace {
// What a text takes in memory: its UTF-16 units.
std::int64_t bytesOf(const QString& text) { return std::int64_t(text.size()) * std::int64_t(sizeof(char16_t)); }
} // namespace

void FTCUndoManager::setByteLimit(std::int64_t bytes) {
    byteLimit_ = bytes < -1 ? -1 : bytes;
    holdByteLimit();
}

void FTCUndoManager::appendHolding(const fw::Ref<UndoItemInterface>& item, std::int64_t bytes) {
    if (!item)
        return;
    // The size has to be noted before appendItem, which ends in holdByteLimit and counts only
    // items that already have an entry here.
    held_[item.get()] = Held{item, bytes};
    appendItem(item);
}

// Recounts from both stacks, so the entries of items that have left them fall away here. Redo
// items count towards the total but are not dropped; only the oldest undo items are. Items
// appended without appendHolding, such as deletions and margin changes, have no entry and weigh
// nothing.
void FTCUndoManager::holdByteLimit() {
    std::unordered_map<const UndoItemInterface*, Held> live;
    std::int64_t total = 0;
    const auto keep = [&](const fw::Ref<UndoItemInterface>& item) {
        if (const auto it = held_.find(item.get()); it != held_.end()) {
            total += it->second.bytes;
            live.insert(*it);
        }
    };
    for (const auto& item : undoStack_)
        keep(item);
    for (const auto& item : redoStack_)
        keep(item);
    held_.swap(live);
    heldBytes_ = total;
    if (byteLimit_ < 0 || heldBytes_ <= byteLimit_)
        return;
    // The newest step is the top, or the one below an empty typing item.
    std::size_t newest = undoStack_.size();
    // The newest step stays even when it alone is over the limit, so the latest edit can still be
    // undone.
    if (const auto item = current())
        for (std::size_t i = undoStack_.size(); i-- > 0;)
            if (undoStack_[i] == item) {
                newest = i;
                break;
            }
    std::size_t drop = 0;
    // With a limit of 100 and steps of 60, 50 and 30 bytes, the total of 140 falls to 80 after the
    // first and the loop stops. Items without an entry that lie in the way go too: the oldest
    // steps must leave as one unbroken run, since undo relies on stack order.
    for (; drop < newest && heldBytes_ > byteLimit_; ++drop)
        if (const auto it = held_.find(undoStack_[drop].get()); it != held_.end()) {
            heldBytes_ -= it->second.bytes;
            held_.erase(it);
        }
    undoStack_.erase(undoStack_.begin(), undoStack_.begin() + std::ptrdiff_t(drop));
}

fw::Ref<UndoItemInterface> FTCUndoManager::peek(std::size_t depth) const {
    if (depth >= undoStack_.size())
        return {};
    return undoStack_[undoStack_.size() - 1 - depth];
}

void FTCUndoManager::pop() {
    if (!undoStack_.empty())
        undoStack_.pop_back();
}

// Closes the top item before another goes over it, and drops it if it is not undoable. The redo
// stack is left alone; appendItem decides about that.
void FTCUndoManager::push(const fw::Ref<UndoItemInterface>& item) {
    if (!item)
        return;
    if (const auto top = peek(0)) {
        top->finish();
        if (!top->isUndoable())
            pop();
    }
    // Evicting before the push holds the size at limit + 1: with limit 2 and three items, the
    // oldest goes and the new one makes three again.
    if (stackLimit_ >= 0 && std::int64_t(undoStack_.size()) - 1 >= stackLimit_)
        undoStack_.erase(undoStack_.begin());
    undoStack_.push_back(item);
}

void FTCUndoManager::appendItem(const fw::Ref<UndoItemInterface>& item) {
    if (!item)
        return;
    if (const auto top = peek(0); top && !top->isUndoable())
        pop();
    push(item);
    // An empty typing item changes nothing in the document, so starting a new insertion keeps the
    // redo steps.
    if (item->isUndoable())
        redoStack_.clear();
    // Lets the next deletion gather into this item. startNewInsertion sets the flag again after
    // its own call.
    newInsertionFlag_ = false;
    const auto d = doc();
    // With a selection the item itself stays on top, which is why pending() looks at both depths;
    // the next deletion then starts an item of its own. A typing item needs no second one above
    // it.
    if (!d || d->isSelected() || item.is<FTCUndoTyping>()) {
        holdByteLimit();
        return;
    }
    push(fw::Ref<FTCUndoTyping>::make(*this, *d->getInsertionPoint()->getOffset()));
    holdByteLimit();
}

// Swaps, so kept leaves with the stacks that stood here until now. The flag is only copied out of
// kept, and the byte total is recounted for the stacks now in place.
void FTCUndoManager::restoreStacks(Stacks& kept) {
    undoStack_.swap(kept.undo);
    redoStack_.swap(kept.redo);
    newInsertionFlag_ = kept.newInsertion;
    holdByteLimit();
}

void FTCUndoManager::clear() {
    undoStack_.clear();
    redoStack_.clear();
    // With both stacks empty the recount brings the held bytes to zero.
    holdByteLimit();
    startNewInsertion();
}

// Unlike clear(), starts no new insertion, so the document is not touched.
void FTCUndoManager::dispose() {
    undoStack_.clear();
    redoStack_.clear();
    holdByteLimit();
}

fw::Ref<UndoItemInterface> FTCUndoManager::current() const {
    const auto top = peek(0);
    if (top && top.is<FTCUndoTyping>() && !top->isUndoable())
        return peek(1);
    return top;
}

QString FTCUndoManager::getUndoName() const {
    const auto item = current();
    return item ? item->getUndoName() : QString();
}

QString FTCUndoManager::getRedoName() const {
    return redoStack_.empty() ? QString() : redoStack_.back()->getUndoName();
}

bool FTCUndoManager::isUndoable() const {
    const auto item = current();
    return item && item->isUndoable();
}

// Shared end of undo and redo. The inhibit state the control had before the replay comes back
// first, and it may still be on if the caller had set it; the update is requested after that.
void FTCUndoManager::afterChange(bool previousInhibit) {
    const auto control = getControl();
    if (control)
        control->setInhibitUpdates(previousInhibit);
    if (const auto d = doc())
        d->markDirtyParagraphsForSpellCheck();
    if (control)
        control->update(true, true);
}

void FTCUndoManager::undo() {
    if (undoStack_.empty())
        return;
    if (const auto top = peek(0); top.is<FTCUndoTyping>() && !top->isUndoable())
        pop();
    // Only an empty typing item was left: nothing to undo.
    if (undoStack_.empty())
        return;
    const auto control = getControl();
    const bool previous = control ? control->setInhibitUpdates(true) : false;
    // The local reference keeps the item alive once it is off the stack. The item is popped before
    // it runs, so one whose undo throws ends up on neither stack, while the catch block gives the
    // control its former inhibit state.
    const auto item = peek(0);
    pop();
    try {
        item->finish();
        item->undo();
    } catch (...) {
        if (control)
            control->setInhibitUpdates(previous);
        throw;
    }
    // The item's bytes still count on the redo stack, so moving it there needs no recount.
    if (item->isRedoable())
        redoStack_.push_back(item);
    afterChange(previous);
}

// Undoes the latest step without leaving it to be redone. The size is compared because undo() may
// find nothing to do or meet an item that is not redoable; popping regardless would then discard
// an older redo step.
void FTCUndoManager::withdraw() {
    const std::size_t redoable = redoStack_.size();
    undo();
    if (redoStack_.size() > redoable) {
        redoStack_.pop_back();
        holdByteLimit();
    }
}

void FTCUndoManager::redo() {
    if (redoStack_.empty())
        return;
    const auto control = getControl();
    const bool previous = control ? control->setInhibitUpdates(true) : false;
    const auto item = redoStack_.back();
    redoStack_.pop_back();
    try {
        item->redo();
    } catch (...) {
        if (control)
            control->setInhibitUpdates(previous);
        throw;
    }
    // Goes straight onto the stack: appendItem would clear the remaining redo steps and put an
    // empty typing item on top. The limits are applied once the replay has succeeded.
    undoStack_.push_back(item);
    // Back within the limits: the oldest items go.
    setStackLimit(stackLimit_);
    holdByteLimit();
    afterChange(previous);
}

void FTCUndoManager::startNewInsertion() {
    if (const auto d = doc())
        startNewInsertion(*d->newInsertionOffset(0, 0));
}

void FTCUndoManager::startNewInsertion(const FTInsertionOffset& position) {
    // A recorded item is closed and kept, while an empty typing item is replaced by one at the new
    // position, so empty ones do not pile up.
    if (const auto top = peek(0)) {
        if (top->isUndoable())
            top->finish();
        else
            pop();
    }
    appendItem(fw::Ref<FTCUndoTyping>::make(*this, position));
    // Must follow appendItem, which resets the flag. While it is set, a deletion does not join the
    // run below, although the stack looks just as it does in the middle of a run.
    newInsertionFlag_ = true;
}

void FTCUndoManager::saveTyping(const QString& key, const FTInsertionOffset& position) {
    auto top = peek(0).as<FTCUndoTyping>();
    // A key joins the typing item on top if that already holds keys. Otherwise a new one starts at
    // the key's own position, and the top is read again because the earlier item may have been
    // popped.
    if (!top || !top->isUndoable()) {
        startNewInsertion(position);
        top = peek(0).as<FTCUndoTyping>();
    }
    if (top)
        top->addKey(position, key);
    // A key changes the document under the undone items: redoing one of
    // them would replay positions that no longer hold.
    redoStack_.clear();
}

template <class Kind>
void FTCUndoManager::saveDeletion(const std::vector<fw::Ref<FTBase>>& deleted, const FTInsertionPoint& caret) {
    // Gather only into the item just appended (below the empty typing item),
    // never one below a recorded typing item or of the other kind.
    auto below = peek(1).as<Kind>();
    const auto top = peek(0);
    const bool topIsEmptyTyping = top && top.is<FTCUndoTyping>() && !top->isUndoable();
    // FTCUndoForwardDelete derives from FTCUndoBackspace, so a cast to the base can accept either
    // kind; comparing typeid keeps the two apart, as their entries are restored in opposite
    // orders. Undo takes the empty typing item off the top, so the first deletion after an undo
    // fails this test and goes through appendItem, which clears the redo stack.
    if (!below || newInsertionFlag_ || !topIsEmptyTyping || typeid(*below) != typeid(Kind)) {
        below = fw::Ref<Kind>::make(*this, *caret.getOffset());
        appendItem(below);
    } else {
        // The caret moves with each press while the entries keep their order of removal.
        // Backspacing through "abc" stores c, b, a and ends with the caret before where a stood;
        // undo inserts from there, last entry first.
        below->paragraphPosition = caret.getOffset();
    }
    below->obj.insert(below->obj.end(), deleted.begin(), deleted.end());
}

void FTCUndoManager::saveBackspace(const fw::Ref<FTBase>& deleted, const FTInsertionPoint& caret) {
    saveDeletion<FTCUndoBackspace>({deleted}, caret);
}

void FTCUndoManager::saveForwardDelete(const fw::Ref<FTBase>& deleted, const FTInsertionPoint& caret) {
    saveDeletion<FTCUndoForwardDelete>({deleted}, caret);
}

void FTCUndoManager::saveBackspace(const std::vector<fw::Ref<FTBase>>& deleted, const FTInsertionPoint& caret) {
    saveDeletion<FTCUndoBackspace>(deleted, caret);
}

void FTCUndoManager::saveForwardDelete(const std::vector<fw::Ref<FTBase>>& deleted, const FTInsertionPoint& caret) {
    saveDeletion<FTCUndoForwardDelete>(deleted, caret);
}

// Finds the item a saveOriginal call appended, so that its saveNew partner can complete it: on top
// if something was selected, otherwise below the empty typing item. An item buried deeper is not
// found and the saveNew call does nothing. The pointer is good only while the stack holds the
// item.
template <class Kind>
Kind* FTCUndoManager::pending() const {
    for (std::size_t depth = 0; depth < 2; ++depth)
        if (const auto item = peek(depth).as<Kind>())
            return item.get();
    return nullptr;
}

void FTCUndoManager::saveContent(const QString& name, const FTInsertionOffset& start, const FTInsertionOffset& end,
                                 const QString& originalContent, const QString& newContent) {
    // Both texts stay in memory, so both are counted: 10 and 4 units make 20 + 8 = 28 bytes.
    appendHolding(fw::Ref<FTCUndoContent>::make(*this, name, start, end, originalContent, newContent),
                  bytesOf(originalContent) + bytesOf(newContent));
}

void FTCUndoManager::saveDelete(const QString& name, const QString& content, const FTInsertionOffset& start,
                                const FTInsertionOffset& end) {
    appendHolding(fw::Ref<FTCUndoDelete>::make(*this, name, start, end, content), bytesOf(content));
}

void FTCUndoManager::saveDrop(const FTInsertionOffset& start, const FTInsertionOffset& end, const QString& content,
                              const FTInsertionOffset& selectStart, const FTInsertionOffset& selectEnd) {
    appendHolding(fw::Ref<FTCUndoDrop>::make(*this, start, end, content, selectStart, selectEnd), bytesOf(content));
}

void FTCUndoManager::saveMove(const FTInsertionOffset& sourceStart, const FTInsertionOffset& selectStart,
                              const FTInsertionOffset& selectEnd, const QString& content,
                              const FTUtilities::ParagraphAttributes& firstPa,
                              const FTUtilities::ParagraphAttributes& lastPa) {
    appendHolding(fw::Ref<FTCUndoMove>::make(*this, sourceStart, selectStart, selectEnd, content, firstPa, lastPa),
                  bytesOf(content));
}

void FTCUndoManager::savePageBreak(const FTInsertionOffset& start, const FTInsertionOffset* end,
                                   const QString& content) {
    appendHolding(fw::Ref<FTCUndoPageBreak>::make(*this, start, end, content), bytesOf(content));
}

void FTCUndoManager::savePaste(const FTInsertionOffset* start, const FTInsertionOffset* end,
                               const FTInsertionOffset& newOffset, const QString& selectedContent,
                               const QString& newContent, const FTUtilities::ParagraphAttributes& firstPa) {
    saveCustomInsertion(QStringLiteral("Paste"), start, end, newOffset, selectedContent, newContent, firstPa);
}

void FTCUndoManager::saveCustomInsertion(const QString& name, const FTInsertionOffset* start,
                                         const FTInsertionOffset* end, const FTInsertionOffset& newOffset,
                                         const QString& selectedContent, const QString& newContent,
                                         const FTUtilities::ParagraphAttributes& firstPa) {
    // The selected content is what the insertion replaced, and it is counted along with the new
    // content.
    appendHolding(fw::Ref<FTCUndoPaste>::make(name, *this, start, end, newOffset, selectedContent, newContent, firstPa),
                  bytesOf(selectedContent) + bytesOf(newContent));
}

void FTCUndoManager::saveOriginalParagraph(const QString& name) {
    const auto d = doc();
    if (!d)
        return;
    fw::Ref<FTInsertionOffset> start;
    fw::Ref<FTInsertionOffset> end;
    if (d->isSelected()) {
        d->getSelectionRange(start, end);
    } else {
        // Without a selection the range is empty, with both ends at the caret as separate offsets.
        start = d->getInsertionOffset();
        end = d->getInsertionOffset();
    }
    // Must be called before the paragraphs change, with saveNewParagraph after it.
    appendItem(fw::Ref<FTCUndoParagraph>::make(*this, name, *start, *end));
}

void FTCUndoManager::saveNewParagraph() {
    if (auto* item = pending<FTCUndoParagraph>())
        item->setNewContent();
}

void FTCUndoManager::saveOriginalMargins(const QString& name) {
    if (const auto d = doc())
        appendItem(fw::Ref<FTCUndoMargins>::make(*this, name, d->getDisplayMargins()));
}

void FTCUndoManager::saveNewMargins() {
    const auto d = doc();
    if (auto* item = pending<FTCUndoMargins>(); item && d) {
        item->setNewContent(d->getDisplayMargins());
        // Has to run before the document is next composed: by then the paragraphs would already be
        // held to the new margins and their earlier attributes lost.
        item->held.record(*d);
    }
}

void FTCUndoManager::saveOriginalPage(const QString& name) {
    if (const auto d = doc())
        appendItem(fw::Ref<FTCUndoPage>::make(*this, name, d->getDocumentMargins()));
}

void FTCUndoManager::saveNewPage() {
    const auto d = doc();
    if (auto* item = pending<FTCUndoPage>(); item && d) {
        item->setNewContent(d->getDocumentMargins());
        // The same timing holds for a page change as for margins.
        item->held.record(*d);
    }
}

void FTCUndoManager::saveOriginalTabStop(const QString& name) {
    // The interval belongs to the control, so unlike the page and margins it is read there and not
    // from the document.
    if (const auto control = getControl())
        appendItem(fw::Ref<FTCUndoTabStop>::make(*this, name, control->DefaultTabStop()));
}

void FTCUndoManager::saveNewTabStop() {
    const auto control = getControl();
    if (auto* item = pending<FTCUndoTabStop>(); item && control)
        item->setNewContent(control->DefaultTabStop());
}

void FTCUndoManager::saveImageChange(const FTInsertionOffset& offset, std::int64_t oldWidth, std::int64_t oldHeight,
                                    std::int64_t newWidth, std::int64_t newHeight) {
    // Sizes below 1 record nothing, so undo cannot shrink a picture to nothing.
    if (oldWidth < 1 || oldHeight < 1 || newWidth < 1 || newHeight < 1)
        return;
    // An unchanged size is no step: appending one would needlessly clear the redo stack.
    if (oldWidth == newWidth && oldHeight == newHeight)
        return;
    appendItem(fw::Ref<FTCUndoImage>::make(*this, offset, oldWidth, oldHeight, newWidth, newHeight));
}

} // namespace tv
