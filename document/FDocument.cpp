// The document of a formatted-text pane: indexed style tables, new
// paragraphs without space after, the pane told its margins after a load.
#include "document/FDocument.h"

#include <algorithm>

#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

// The pane that made the document, or a control that is a host itself.
FDocumentHost* FDocument::host() const {
    if (host_)
        return host_;
    return dynamic_cast<FDocumentHost*>(parentControl().get());
}

// --- the style tables ---------------------------------------------------------------------

void FDocument::addCharacterStyle(const fw::Ref<FTCharacterStyle>& style) {
    FTDocument::addCharacterStyle(style);
    characterStyleNames_.insert(nameKey(style->getStyleName()), style);
}

void FDocument::addParagraphStyle(const fw::Ref<FTParagraphStyle>& style) {
    FTDocument::addParagraphStyle(style);
    paragraphStyleIndices_[style->getId()] = style;
}

void FDocument::clearCharacterStyles() {
    FTDocument::clearCharacterStyles();
    characterStyleNames_.clear();
}

void FDocument::clearParagraphStyles() {
    FTDocument::clearParagraphStyles();
    paragraphStyleIndices_.clear();
}

fw::Ref<FTParagraphStyle> FDocument::getParagraphStyle(std::int64_t id) const {
    const auto it = paragraphStyleIndices_.find(id);
    return it != paragraphStyleIndices_.end() ? it->second : defaultParagraphStyle;
}

bool FDocument::isCharacterStyleName(const QString& name) const {
    return characterStyleNames_.contains(nameKey(name));
}

std::int64_t FDocument::getParagraphStyleNum(const QString& name) const {
    if (!hasParagraphStyle(name))
        return 0;
    return getParagraphStyleByName(name)->getId();
}

std::int64_t FDocument::getCharacterStyleNum(const QString& name) const {
    const auto style = characterStyleNames_.value(nameKey(name));
    return style ? style->getId() : 0;
}

void FDocument::deleteCharacterStyle(const QString& name) {
    const auto style = characterStyleNames_.take(nameKey(name));
    if (!style)
        return;
    auto kept = characterStyles();
    std::erase_if(kept, [&](const fw::Ref<FTCharacterStyle>& s) { return s->getId() == style->getId(); });
    setCharacterStyles(kept);
}

void FDocument::deleteParagraphStyle(const QString& name) {
    if (!hasParagraphStyle(name))
        return;
    const auto style = getParagraphStyleByName(name);
    auto kept = paragraphStyles();
    std::erase_if(kept, [&](const fw::Ref<FTParagraphStyle>& s) { return s == style; });
    setParagraphStyles(kept);
    paragraphStyleIndices_.erase(style->getId());
}

fw::Ref<FTParagraphStyle> FDocument::getDefaultParagraphStyle() const { return getParagraphStyleByName(QString()); }

void FDocument::rebuildStyleIndexes() {
    characterStyleNames_.clear();
    for (const auto& s : characterStyles())
        characterStyleNames_.insert(nameKey(s->getStyleName()), s);
    paragraphStyleIndices_.clear();
    for (const auto& s : paragraphStyles())
        paragraphStyleIndices_[s->getId()] = s;
}

// --- paragraphs and loading ---------------------------------------------------------------

fw::Ref<FTParagraph> FDocument::addNewParagraph(const fw::Ref<FTParagraph>& after) {
    auto p = FTDocument::addNewParagraph(after);
    p->setAfterSpace(0);
    return p;
}

fw::Ref<FTDocument> FDocument::makeReadDocument() const {
    auto read = fw::Ref<FDocument>::make();
    read->Constructor(requireControl());
    read->releaseThreads();
    read->clearParagraphs();
    copyReadState(*this, *read);
    read->rebuildStyleIndexes();
    return read;
}

void FDocument::EndXMLLoad() {
    // The read's tables were taken over whole, past the indexes.
    rebuildStyleIndexes();
    if (auto* pane = host())
        pane->XMLMargins(getLeftMargin(), getRightMargin(), getTopMargin(), getBottomMargin());
}

void FDocument::UpdateStylesEditor(std::int64_t kind) {
    if (auto* pane = host())
        pane->updateStylesEditor(kind);
}

} // namespace tv
