/*
 * Gathers the keys typed at one place into records, then takes them out of the document or plays
 * them back. addKey extends the last run or opens a new record, and completeLastItem reads a run's
 * XML from the document once a Return or finish closes it, so redo depends on the runs having been
 * closed. undo works from the stored positions alone, with counts telling it which Returns lie
 * outside the range it deletes.
 */
#include "richtext/undo/FTCUndoTyping.h"

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

FTCUndoContentItem::FTCUndoContentItem(const FTInsertionOffset& start, bool isReturn)
    : startOffset_(start.clone()), isReturn_(isReturn) {}

FTCUndoContentItem::~FTCUndoContentItem() = default;

void FTCUndoContentItem::setEndPosition(const FTInsertionOffset& position) {
    endOffset_ = position.clone();
    hasTyping_ = true;
}

FTCUndoTyping::FTCUndoTyping(FTCUndoManager& manager, const FTInsertionOffset& position)
    : FTCUndoBase(manager, QStringLiteral("Typing")) {
    contents_.push_back(std::make_unique<FTCUndoContentItem>(position, false));
}

FTCUndoTyping::~FTCUndoTyping() = default;

void FTCUndoTyping::addKey(const FTInsertionOffset& position, const QString& key) {
    if (key == QLatin1String("\r")) {
        // The run is read before the Return goes in. A run without any key is dropped here, so a
        // Return typed first becomes the first record and counts as leading.
        completeLastItem();
        contents_.push_back(std::make_unique<FTCUndoContentItem>(position, true));
    } else if (contents_.empty() || contents_.back()->isReturn()) {
        contents_.push_back(std::make_unique<FTCUndoContentItem>(position, false));
    }
    // This is where the last key goes in, not the place after it: "abc" typed from offset 5 leaves
    // the end at 7, and the + 1 in completeLastItem and undo moves it to 8, past the "c".
    contents_.back()->setEndPosition(position);
}

void FTCUndoTyping::completeLastItem() {
    if (contents_.empty() || contents_.back()->isReturn())
        return;
    auto& last = *contents_.back();
    if (last.hasEndPoint()) {
        const auto d = doc();
        const auto end = last.endOffset() + 1;
        if (d && end)
            last.setContent(d->getXML(last.startOffset(), *end));
    } else {
        contents_.pop_back();
    }
}

void FTCUndoTyping::finish() {
    completeLastItem();
}

bool FTCUndoTyping::isUndoable() const {
    if (contents_.empty())
        return false;
    if (contents_.size() >= 2)
        return true;
    return contents_.front()->isReturn() || contents_.front()->hasContent();
}

void FTCUndoTyping::counts(std::size_t& leading, std::size_t& trailing) const {
    leading = 0;
    while (leading < contents_.size() && contents_[leading]->isReturn())
        ++leading;
    trailing = 0;
    // When every record is a Return, the leading count already holds them all. Two Returns give
    // 2:0; counting them from the back as well would make undo join four breaks.
    if (leading < contents_.size())
        while (trailing < contents_.size() && contents_[contents_.size() - 1 - trailing]->isReturn())
            ++trailing;
}

QString FTCUndoTyping::undoCounts() const {
    std::size_t i = 0, n = 0;
    counts(i, n);
    return QStringLiteral("%1:%2").arg(i).arg(n);
}

void FTCUndoTyping::undo() {
    const auto d = doc();
    if (!d || contents_.empty())
        return;
    std::size_t i = 0, n = 0;
    counts(i, n);
    d->deselectAll();
    if (i + n < contents_.size()) {
        const auto end = contents_[contents_.size() - 1 - n]->endOffset() + 1;
        d->deleteSegment(contents_[i]->startOffset(), *end);
    }
    const auto& start = contents_.front()->startOffset();
    // Returns between two runs went with the deleted range, so only the outer ones are joined,
    // each time at the paragraph where typing began.
    for (std::size_t k = 0; k < i + n; ++k)
        d->combineParagraphs(start.paragraph);
    if (const auto p = d->getParagraph(start.paragraph))
        d->setInsertionPoint(p, start.offset, false);
}

void FTCUndoTyping::redo() {
    if (contents_.empty())
        return;
    const auto control = parent ? parent->getControl() : fw::Ref<FormattedTextInterface>();
    const auto d = control ? control->getDoc() : doc();
    if (!d)
        return;
    // The caret is placed once; each record then goes in where the one before left it, so the
    // order of the records must be kept.
    placeCaret(*d, contents_.front()->startOffset());
    for (std::size_t k = 0; k < contents_.size(); ++k)
        redoItem(k);
}

void FTCUndoTyping::redoItem(std::size_t index) {
    const auto control = parent ? parent->getControl() : fw::Ref<FormattedTextInterface>();
    const auto d = control ? control->getDoc() : doc();
    const auto& record = *contents_[index];
    if (record.isReturn())
        d->insertString(QStringLiteral("\r"), {});
    else
        d->insertXml(record.getContent(), true, false);
}

} // namespace tv
