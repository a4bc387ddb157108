#pragma once
// The undo items of content moved within the document by dragging, and of
// a page break put in at the caret or over the selection.
#include "richtext/FTUtilities.h"
#include "richtext/undo/FTCUndoBase.h"

namespace tv {

class FTCUndoMove : public FTCUndoBase {
public:
    FTCUndoMove(FTCUndoManager& manager, const FTInsertionOffset& sourceStart, const FTInsertionOffset& selectStart,
                const FTInsertionOffset& selectEnd, const QString& content,
                const FTUtilities::ParagraphAttributes& firstPa, const FTUtilities::ParagraphAttributes& lastPa);
    QString className() const override { return QStringLiteral("FTCUndoMove"); }
    void undo() override;
    void redo() override;

    FTUtilities::ParagraphAttributes firstPa;
    FTUtilities::ParagraphAttributes lastPa;
    fw::Ref<FTInsertionOffset> selectEnd;
    FTUtilities::ParagraphAttributes selectEndPa;
    fw::Ref<FTInsertionOffset> selectStart;
    FTUtilities::ParagraphAttributes selectStartPa;

private:
    // Gives the paragraph at the position the attributes and marks it for
    // composition (replacing the record alone would leave the old layout).
    void restore(const FTInsertionOffset& at, const FTUtilities::ParagraphAttributes& pa);
    void removeAndCompose(const FTInsertionOffset& from, const FTInsertionOffset& to);
};

class FTCUndoPageBreak : public FTCUndoBase {
public:
    // The end may be nil (no selection was replaced).
    FTCUndoPageBreak(FTCUndoManager& manager, const FTInsertionOffset& start, const FTInsertionOffset* end,
                     const QString& content);
    QString className() const override { return QStringLiteral("FTCUndoPageBreak"); }
    void undo() override;
    void redo() override;
};

} // namespace tv
