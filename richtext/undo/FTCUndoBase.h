#pragma once
// The base of every undo item kind: its action name, its manager, and the
// fields the kinds share. Items keep copies of what they restore (positions,
// document XML, removed items), never live paragraphs; they replay edits only
// through the document's public operations and rely on the manager's stack
// order, so every stored position is used in the document state it was
// taken in.
#include <cstdint>
#include <vector>

#include <QString>

#include "richtext/FTBase.h"
#include "richtext/undo/UndoItemInterface.h"

namespace tv {

class FTCUndoManager;
class FTDocument;
class FTInsertionOffset;
class FTParagraph;

class FTCUndoBase : public FTBase, public UndoItemInterface {
public:
    // The manager's control and its document (weakly), and the action name.
    FTCUndoBase(FTCUndoManager& manager, const QString& undoName);
    ~FTCUndoBase() override;

    QString className() const override { return QStringLiteral("FTCUndoBase"); }

    void finish() override {}
    QString getUndoName() const override { return undoName; }
    bool isRedoable() const override { return true; }
    bool isUndoable() const override { return true; }
    void redo() override {}
    void undo() override {}

    QString content;
    fw::Ref<FTInsertionOffset> endPosition;
    std::int64_t length = 0;
    std::vector<fw::Ref<FTBase>> obj;
    fw::Ref<FTInsertionOffset> paragraphPosition;
    FTCUndoManager* parent = nullptr;   // the manager, which owns the item
    fw::Ref<FTInsertionOffset> startPosition;
    QString undoName;

protected:
    // The paragraph a stored position names; NilObjectException when it is
    // gone (the stack order was broken).
    static fw::Ref<FTParagraph> paragraphAt(FTDocument& d, const FTInsertionOffset& p);
    // Deletes from..to through the document's range delete and leaves the
    // caret at from with nothing selected, as deleting the selection would.
    // Never through the selection: a control that inhibits selections keeps
    // it frozen, so selecting the range and deleting the selection would
    // delete nothing (or the user's own selection) and the content inserted
    // next would double the text.
    static void deleteRange(FTDocument& d, const FTInsertionOffset& from, const FTInsertionOffset& to);
    // Nothing selected, no picture in resize mode (which counts as selected,
    // so the next insert would delete that picture), the caret at the position.
    static void placeCaret(FTDocument& d, const FTInsertionOffset& at);
    // deleteRange over startPosition..endPosition.
    void deleteStoredRange(FTDocument& d) const;
    // Puts the stored content back at startPosition, with nothing selected.
    void reinsertContent(FTDocument& d) const;
};

} // namespace tv
