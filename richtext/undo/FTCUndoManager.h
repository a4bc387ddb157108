#pragma once
// The control's undo manager: an undo and a redo stack of items, the stack
// limit, how typing and deletions gather into items, and one factory per
// kind of edit.
//
// After most edits the top of the undo stack is an empty typing item at the
// caret; it is not undoable, and the first key replaces it. So the manager
// looks one item below the top in several places.
//
//   FTCUndoManager undo(control, 128);   // keeps up to 129 items
//   undo.saveTyping("a", *doc->getInsertionOffset());
//   undo.getUndoName();                  // "Typing"
//
// Besides the count, the texts the content steps hold (document XML of
// replaced, deleted and inserted ranges) are capped in bytes: past the cap
// the oldest steps go, but never the newest one.
//
//   undo.setByteLimit(1 << 20);          // at most about 1 MB of step texts
//   undo.heldBytes();                    // what the kept steps hold now
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <QString>

#include "framework/core/Ref.h"
#include "richtext/FTUtilities.h"

namespace tv {

class FormattedTextInterface;
class FTDocument;
class FTBase;
class FTInsertionOffset;
class FTInsertionPoint;
class UndoItemInterface;

class FTCUndoManager {
public:
    // A limit of 0 becomes 1.
    FTCUndoManager(const fw::Ref<FormattedTextInterface>& control, std::int64_t limit);
    ~FTCUndoManager();
    FTCUndoManager(const FTCUndoManager&) = delete;
    FTCUndoManager& operator=(const FTCUndoManager&) = delete;

    fw::Ref<FormattedTextInterface> getControl() const { return control_.lock(); }
    fw::Ref<FTDocument> doc() const { return doc_.lock(); }

    // −1 no limit; otherwise the stack keeps the newest limit + 1 items.
    void setStackLimit(std::int64_t limit);
    std::int64_t stackLimit() const { return stackLimit_; }
    // −1 no cap; otherwise the oldest undo steps are dropped while the texts
    // of the kept steps (undo and redo) hold more than this many bytes.
    static constexpr std::int64_t kDefaultByteLimit = std::int64_t(64) * 1024 * 1024;
    void setByteLimit(std::int64_t bytes);
    std::int64_t byteLimit() const { return byteLimit_; }
    std::int64_t heldBytes() const { return heldBytes_; }

    // Records a finished edit; see the note atop FTCUndoManager.cpp.
    void appendItem(const fw::Ref<UndoItemInterface>& item);
    // Both stacks emptied, then a new insertion at the start of the document.
    void clear();
    // Both stacks emptied, nothing added.
    void dispose();

    QString getUndoName() const;
    QString getRedoName() const;
    bool isUndoable() const;
    bool isRedoable() const { return !redoStack_.empty(); }
    // Reverts the latest item; nothing when nothing is undoable.
    void undo();
    // Re-applies the latest undone item.
    void redo();
    // Undoes the last step and forgets it, with nothing to redo: what the
    // user stopped (a long paste) is taken back whole.
    void withdraw();

    void startNewInsertion();
    void startNewInsertion(const FTInsertionOffset& position);
    // A typed key at the position where it is about to be inserted.
    void saveTyping(const QString& key, const FTInsertionOffset& position);
    // One object removed by Backspace or forward delete; the caret after it.
    void saveBackspace(const fw::Ref<FTBase>& deleted, const FTInsertionPoint& caret);
    void saveForwardDelete(const fw::Ref<FTBase>& deleted, const FTInsertionPoint& caret);
    // What one press took in several entries (a character across two runs),
    // in the order of the item's entries.
    void saveBackspace(const std::vector<fw::Ref<FTBase>>& deleted, const FTInsertionPoint& caret);
    void saveForwardDelete(const std::vector<fw::Ref<FTBase>>& deleted, const FTInsertionPoint& caret);

    // Factories: each builds one item and appends it.
    void saveContent(const QString& name, const FTInsertionOffset& start, const FTInsertionOffset& end,
                     const QString& originalContent, const QString& newContent);
    void saveDelete(const QString& name, const QString& content, const FTInsertionOffset& start,
                    const FTInsertionOffset& end);
    void saveDrop(const FTInsertionOffset& start, const FTInsertionOffset& end, const QString& content,
                  const FTInsertionOffset& selectStart, const FTInsertionOffset& selectEnd);
    void saveMove(const FTInsertionOffset& sourceStart, const FTInsertionOffset& selectStart,
                  const FTInsertionOffset& selectEnd, const QString& content,
                  const FTUtilities::ParagraphAttributes& firstPa, const FTUtilities::ParagraphAttributes& lastPa);
    void savePageBreak(const FTInsertionOffset& start, const FTInsertionOffset* end, const QString& content);
    void savePaste(const FTInsertionOffset* start, const FTInsertionOffset* end, const FTInsertionOffset& newOffset,
                   const QString& selectedContent, const QString& newContent,
                   const FTUtilities::ParagraphAttributes& firstPa);
    void saveCustomInsertion(const QString& name, const FTInsertionOffset* start, const FTInsertionOffset* end,
                             const FTInsertionOffset& newOffset, const QString& selectedContent,
                             const QString& newContent, const FTUtilities::ParagraphAttributes& firstPa);

    // Pending items: the setting before the change, then after it.
    void saveOriginalParagraph(const QString& name);
    void saveNewParagraph();
    void saveOriginalMargins(const QString& name);
    void saveNewMargins();
    void saveOriginalPage(const QString& name);
    void saveNewPage();
    void saveOriginalTabStop(const QString& name);
    void saveNewTabStop();
    // A picture resized by its handles (sizes in points); nothing when a
    // size is below 1 or nothing changed.
    void saveImageChange(const FTInsertionOffset& offset, std::int64_t oldWidth, std::int64_t oldHeight,
                         std::int64_t newWidth, std::int64_t newHeight);

    // Both stacks as they are, and put back so: a step whose recording
    // failed part of the way (memory running out) leaves the history as it
    // was, its top typing item and the redo steps among it.
    struct Stacks {
        std::vector<fw::Ref<UndoItemInterface>> undo, redo;
        bool newInsertion = false;
    };
    Stacks keepStacks() const { return {undoStack_, redoStack_, newInsertionFlag_}; }
    void restoreStacks(Stacks& kept);
    bool newInsertionFlag() const { return newInsertionFlag_; }
    // The stacks, oldest first (tests and diagnostics).
    const std::vector<fw::Ref<UndoItemInterface>>& undoStack() const { return undoStack_; }
    const std::vector<fw::Ref<UndoItemInterface>>& redoStack() const { return redoStack_; }

private:
    fw::Ref<UndoItemInterface> peek(std::size_t depth) const;
    void pop();
    void push(const fw::Ref<UndoItemInterface>& item);
    // The top item, or the one below an empty typing item on top.
    fw::Ref<UndoItemInterface> current() const;
    template <class Kind>
    Kind* pending() const;
    template <class Kind>
    void saveDeletion(const std::vector<fw::Ref<FTBase>>& deleted, const FTInsertionPoint& caret);
    // Refreshes the control after an undo or redo.
    void afterChange(bool previousInhibit);
    // Appends an item whose texts hold the given bytes.
    void appendHolding(const fw::Ref<UndoItemInterface>& item, std::int64_t bytes);
    // Forgets the bytes of items on neither stack, sums the rest and drops
    // the oldest undo steps past the byte cap.
    void holdByteLimit();

    fw::WeakRef<FormattedTextInterface> control_;
    fw::WeakRef<FTDocument> doc_;
    bool newInsertionFlag_ = false;
    std::vector<fw::Ref<UndoItemInterface>> redoStack_;
    std::int64_t stackLimit_ = -1;
    std::vector<fw::Ref<UndoItemInterface>> undoStack_;
    std::int64_t byteLimit_ = kDefaultByteLimit;
    std::int64_t heldBytes_ = 0;
    // The bytes of each item that holds texts. The entry keeps its item
    // alive, so no later item can take over its address and its count.
    struct Held {
        fw::Ref<UndoItemInterface> item;
        std::int64_t bytes = 0;
    };
    std::unordered_map<const UndoItemInterface*, Held> held_;
};

} // namespace tv
