#pragma once
// The pending undo items of one document or control setting: the value
// before the change at construction, the value after it through
// setNewContent. Undo applies the old value, redo the new one. Until it is
// completed an item's new value equals its old one, so an item that was
// never completed redoes nothing rather than a zero page or margins.
#include <cstdint>
#include <utility>
#include <vector>

#include "richtext/FTUtilities.h"
#include "richtext/undo/FTCUndoBase.h"

namespace tv {

class FTDocument;

// The paragraphs whose attributes a page or margin change takes away as
// they are next composed (held to the narrower or shorter page), each with
// its attributes as they were, so that undoing the change gives them back.
class HeldParagraphs {
public:
    // Taken after the change, before any composition holds them.
    void record(const FTDocument& doc);
    // Given back after the old page or margins are.
    void restore(FTDocument& doc) const;

private:
    std::vector<std::pair<std::int64_t, FTUtilities::ParagraphAttributes>> before_;
};

class FTCUndoMargins : public FTCUndoBase {
public:
    FTCUndoMargins(FTCUndoManager& manager, const QString& name, const FTUtilities::DisplayMargins& margins)
        : FTCUndoBase(manager, name), oldMargins(margins), newMargins(margins) {}
    QString className() const override { return QStringLiteral("FTCUndoMargins"); }
    void setNewContent(const FTUtilities::DisplayMargins& margins) { newMargins = margins; }
    void undo() override;
    void redo() override { apply(newMargins); }

    FTUtilities::DisplayMargins oldMargins;
    FTUtilities::DisplayMargins newMargins;
    HeldParagraphs held;

private:
    void apply(const FTUtilities::DisplayMargins& margins);
};

class FTCUndoPage : public FTCUndoBase {
public:
    FTCUndoPage(FTCUndoManager& manager, const QString& name, const FTUtilities::DocumentMargins& page)
        : FTCUndoBase(manager, name), oldDocMargins(page), newDocMargins(page) {}
    QString className() const override { return QStringLiteral("FTCUndoPage"); }
    void setNewContent(const FTUtilities::DocumentMargins& page) { newDocMargins = page; }
    void undo() override;
    void redo() override { apply(newDocMargins); }

    FTUtilities::DocumentMargins oldDocMargins;
    FTUtilities::DocumentMargins newDocMargins;
    HeldParagraphs held;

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
