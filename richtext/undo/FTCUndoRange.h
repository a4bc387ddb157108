#pragma once
// The undo items of edits that replace what a range holds: a character
// change that leaves the text in place (content), a deletion, a paste or
// insertion, a drop, and a paragraph-level change (the whole paragraphs'
// XML before and after). Each keeps cloned positions, XML fragments and
// attribute records, and replays them through the document's editing.
#include "richtext/FTUtilities.h"
#include "richtext/undo/FTCUndoBase.h"

namespace tv {

class FTCUndoContent : public FTCUndoBase {
public:
    FTCUndoContent(FTCUndoManager& manager, const QString& name, const FTInsertionOffset& start,
                   const FTInsertionOffset& end, const QString& originalContent, const QString& newContent);
    QString className() const override { return QStringLiteral("FTCUndoContent"); }
    void undo() override { changeContent(originalContent); }
    void redo() override { changeContent(newContent); }

    QString newContent;
    QString originalContent;

private:
    void changeContent(const QString& xml);
};

class FTCUndoDelete : public FTCUndoBase {
public:
    FTCUndoDelete(FTCUndoManager& manager, const QString& name, const FTInsertionOffset& start,
                  const FTInsertionOffset& end, const QString& content);
    QString className() const override { return QStringLiteral("FTCUndoDelete"); }
    void undo() override;
    void redo() override;

    FTUtilities::ParagraphAttributes firstPa;
    FTUtilities::ParagraphAttributes lastPa;
};

class FTCUndoDrop : public FTCUndoBase {
public:
    FTCUndoDrop(FTCUndoManager& manager, const FTInsertionOffset& start, const FTInsertionOffset& end,
                const QString& content, const FTInsertionOffset& selectStart, const FTInsertionOffset& selectEnd);
    QString className() const override { return QStringLiteral("FTCUndoDrop"); }
    void undo() override;
    void redo() override;

    fw::Ref<FTInsertionOffset> selectEnd;
    fw::Ref<FTInsertionOffset> selectStart;
};

class FTCUndoParagraph : public FTCUndoBase {
public:
    FTCUndoParagraph(FTCUndoManager& manager, const QString& name, const FTInsertionOffset& start,
                     const FTInsertionOffset& end);
    QString className() const override { return QStringLiteral("FTCUndoParagraph"); }
    // The whole paragraphs' XML as they are now, after the change.
    void setNewContent();
    void undo() override { changeContent(originalContent); }
    void redo() override { changeContent(newContent); }

    QString newContent;
    QString originalContent;

private:
    QString paragraphsXml() const;
    void changeContent(const QString& xml);
};

class FTCUndoPaste : public FTCUndoBase {
public:
    // Start and end may be nil (undo then leaves the inserted content).
    FTCUndoPaste(const QString& name, FTCUndoManager& manager, const FTInsertionOffset* start,
                 const FTInsertionOffset* end, const FTInsertionOffset& newOffset, const QString& selectedContent,
                 const QString& newContent, const FTUtilities::ParagraphAttributes& firstPa);
    QString className() const override { return QStringLiteral("FTCUndoPaste"); }
    void undo() override;
    void redo() override;

    FTUtilities::ParagraphAttributes firstPa;
    QString newContent;
    fw::Ref<FTInsertionOffset> newOffset;
    QString selectedContent;
};

} // namespace tv
