#pragma once
// The undo items of a run of Backspace or forward-delete presses: the removed
// things in order of removal (a one-character run, another item, or an empty
// paragraph carrying the attributes of a removed paragraph break), and the
// caret after the latest press. Undo puts copies back; redo deletes forward
// once per entry. Both kinds end picture resize mode before either: with a
// picture in resize mode an insert or a forward delete at the caret would
// take that picture instead.
#include "richtext/undo/FTCUndoBase.h"

namespace tv {

class FTCUndoBackspace : public FTCUndoBase {
public:
    FTCUndoBackspace(FTCUndoManager& manager, const FTInsertionOffset& position)
        : FTCUndoBackspace(manager, position, QStringLiteral("Backspace")) {}
    QString className() const override { return QStringLiteral("FTCUndoBackspace"); }
    void undo() override;
    void redo() override;

protected:
    FTCUndoBackspace(FTCUndoManager& manager, const FTInsertionOffset& position, const QString& name);
    // Whether the presses took what stood before the caret: the entries then
    // stand right to left.
    virtual bool removedBackward() const { return true; }
    // Restores the entries (last first for Backspace, first first otherwise).
    void restore(bool lastFirst);
    // Deletes the entries forward again, in the order restore puts them back.
    void deleteAgain(bool lastFirst);
};

class FTCUndoForwardDelete : public FTCUndoBackspace {
public:
    FTCUndoForwardDelete(FTCUndoManager& manager, const FTInsertionOffset& position)
        : FTCUndoBackspace(manager, position, QStringLiteral("Forward Delete")) {}
    QString className() const override { return QStringLiteral("FTCUndoForwardDelete"); }
    void undo() override;

protected:
    bool removedBackward() const override { return false; }
};

} // namespace tv
