#pragma once
// The undo item of one stretch of typing at one place: runs of typed
// characters, each kept as the document XML they produced (so redo brings
// back their attributes), and the Returns typed between them. Undo deletes
// the typed text in one range, joins the paragraph breaks typed before the
// first run and after the last, and puts the caret where typing began.
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "richtext/undo/FTCUndoBase.h"

namespace tv {

class FTInsertionOffset;

// One record of a stretch: a run of characters, or one Return.
class FTCUndoContentItem {
public:
    FTCUndoContentItem(const FTInsertionOffset& start, bool isReturn);
    ~FTCUndoContentItem();

    const QString& getContent() const { return content_; }
    bool hasContent() const { return hasTyping_; }
    bool hasEndPoint() const { return !endOffset_.isNil(); }
    void setContent(const QString& text) {
        content_ = text;
        hasTyping_ = true;
    }
    void setEndPosition(const FTInsertionOffset& position);
    const FTInsertionOffset& startOffset() const { return *startOffset_; }
    const FTInsertionOffset& endOffset() const { return *endOffset_; }
    bool isReturn() const { return isReturn_; }

private:
    fw::Ref<FTInsertionOffset> startOffset_;
    fw::Ref<FTInsertionOffset> endOffset_;
    QString content_;
    bool hasTyping_ = false;
    bool isReturn_ = false;
};

class FTCUndoTyping : public FTCUndoBase {
public:
    FTCUndoTyping(FTCUndoManager& manager, const FTInsertionOffset& position);
    ~FTCUndoTyping() override;

    QString className() const override { return QStringLiteral("FTCUndoTyping"); }

    // One key at the place where it is about to be inserted.
    void addKey(const FTInsertionOffset& position, const QString& key);
    void finish() override;
    bool isUndoable() const override;
    void undo() override;
    void redo() override;
    // The leading and trailing Returns undo joins, as "i:n".
    QString undoCounts() const;

    const std::vector<std::unique_ptr<FTCUndoContentItem>>& contents() const { return contents_; }

private:
    void completeLastItem();
    void redoItem(std::size_t index);
    void counts(std::size_t& leading, std::size_t& trailing) const;

    std::vector<std::unique_ptr<FTCUndoContentItem>> contents_;
};

} // namespace tv
