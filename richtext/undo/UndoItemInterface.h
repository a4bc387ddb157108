#pragma once
// What the undo manager asks of every undo item.
#include <QString>

namespace tv {

class UndoItemInterface {
public:
    virtual ~UndoItemInterface() = default;
    // Closes what the item still gathers, so later edits do not join it.
    virtual void finish() = 0;
    // The action name after "&Undo " and "&Redo ".
    virtual QString getUndoName() const = 0;
    virtual bool isRedoable() const = 0;
    // Whether the item holds anything to undo.
    virtual bool isUndoable() const = 0;
    virtual void redo() = 0;
    virtual void undo() = 0;
};

} // namespace tv
