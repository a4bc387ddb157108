#pragma once
// The pending undo items of one document or control setting: the value
// before the change at construction, the value after it through
// setNewContent. Undo applies the old value, redo the new one. Until it is
// completed an item's new value equals its old one, so an item that was
// never completed redoes nothing rather than a zero page or margins.
#include "richtext/FTUtilities.h"
#include "richtext/undo/FTCUndoBase.h"

namespace tv {

class FTCUndoMargins : public FTCUndoBase {
public:
    FTCUndoMargins(FTCUndoManager& manager, const QString& name, const FTUtilities::DisplayMargins& margins)
        : FTCUndoBase(manager, name), oldMargins(margins), newMargins(margins) {}
    QString className() const override { return QStringLiteral("FTCUndoMargins"); }
    void setNewContent(const FTUtilities::DisplayMargins& margins) { newMargins = margins; }
    void undo() override { apply(oldMargins); }
    void redo() override { apply(newMargins); }

    FTUtilities::DisplayMargins oldMargins;
    FTUtilities::DisplayMargins newMargins;

private:
    void apply(const FTUtilities::DisplayMargins& margins);
};

class FTCUndoPage : public FTCUndoBase {
public:
    FTCUndoPage(FTCUndoManager& manager, const QString& name, const FTUtilities::DocumentMargins& page)
        : FTCUndoBase(manager, name), oldDocMargins(page), newDocMargins(page) {}
    QString className() const override { return QStringLiteral("FTCUndoPage"); }
    void setNewContent(const FTUtilities::DocumentMargins& page) { newDocMargins = page; }
    void undo() override { apply(oldDocMargins); }
    void redo() override { apply(newDocMargins); }

    FTUtilities::DocumentMargins oldDocMargins;
    FTUtilities::DocumentMargins newDocMargins;

private:
    void apply(const FTUtilities::DocumentMargins& page);
};

class FTCUndoTabStop : public FTCUndoBase {
public:
    FTCUndoTabStop(FTCUndoManager& manager, const QString& name, double interval)
        : FTCUndoBase(manager, name), oldTabStop(interval), newTabStop(interval) {}
    QString className() const override { return QStringLiteral("FTCUndoTabStop"); }
    void setNewContent(double interval) { newTabStop = interval; }
    void undo() override { apply(oldTabStop); }
    void redo() override { apply(newTabStop); }

    double oldTabStop = 0;
    double newTabStop = 0;

private:
    void apply(double interval);
};

} // namespace tv
