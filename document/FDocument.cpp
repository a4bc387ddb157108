// The document of a formatted-text pane: indexed style tables, fresh ids,
// the styles a fragment brings, new paragraphs without space after, the
// pane told its margins after a load.
#include "document/FDocument.h"

#include <algorithm>

#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTUtilities.h"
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
    if (!style)
        throw fw::NilObjectException(QStringLiteral("No character style to add"));
    const QString key = nameKey(style->getStyleName());
    // A style that replaces one of its name keeps that one's id, so every
    // run styled with the old definition shows the new one.
    if (const auto same = characterStyleNames_.value(key); same && same != style)
        style->setId(same->getId());
    // An id a style of another name holds (a new style whose counter id a
    // loaded one already has) is never taken from it: the new style gets
    // a fresh one.
    if (const auto held = getCharacterStyle(style->getId()); held && held != style &&
                                                             nameKey(held->getStyleName()) != key)
        style->setId(newStyleId());
    FTDocument::addCharacterStyle(style);
    characterStyleNames_.insert(key, style);
}

void FDocument::addParagraphStyle(const fw::Ref<FTParagraphStyle>& style) {
    if (!style)
        throw fw::NilObjectException(QStringLiteral("No paragraph style to add"));
    const QString key = nameKey(style->getStyleName());
    // Id 0 is the default paragraph style's: a named style read under it
    // would stand in for the default wherever a paragraph has none.
    if (style->getId() == 0 && !style->getStyleName().isEmpty())
        style->setId(newStyleId());
    if (hasParagraphStyle(style->getStyleName())) {
        const auto same = getParagraphStyleByName(style->getStyleName());
        if (same != style) {
            paragraphStyleIndices_.erase(same->getId());
            style->setId(same->getId());
        }
    }
    if (const auto it = paragraphStyleIndices_.find(style->getId());
        it != paragraphStyleIndices_.end() && it->second != style && nameKey(it->second->getStyleName()) != key)
        style->setId(newStyleId());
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

std::int64_t FDocument::newStyleId() const {
    std::int64_t id = FTUtilities::getNewID();
    while (id == 0 || isCharacterStyleIndex(id) || isParagraphStyleIndex(id))
        id = FTUtilities::getNewID();
    return id;
}

void FDocument::rebuildStyleIndexes() {
    characterStyleNames_.clear();
    for (const auto& s : characterStyles())
        characterStyleNames_.insert(nameKey(s->getStyleName()), s);
    paragraphStyleIndices_.clear();
    for (const auto& s : paragraphStyles())
        paragraphStyleIndices_[s->getId()] = s;
}

// --- styles of an inserted fragment ---------------------------------------------------------

void FDocument::adoptParagraphStyle(const QString& name) {
    if (name.isEmpty() || hasParagraphStyle(name))
        return;
    const auto style = paragraphStyleMap.value(nameKey(name));
    if (!style)
        return;
    if (style->getId() == 0 || isParagraphStyleIndex(style->getId()))
        style->setId(newStyleId());
    addParagraphStyle(style);
    tempParagraphStyles.push_back(style);
}

std::int64_t FDocument::adoptCharacterStyle(std::int64_t fragmentId) {
    const auto it = characterStyleMap.find(fragmentId);
    if (it == characterStyleMap.end())
        return 0;
    const auto& style = it->second;
    if (const auto own = characterStyleNames_.value(nameKey(style->getStyleName())))
        return own->getId();
    if (style->getId() <= 0 || isCharacterStyleIndex(style->getId()))
        style->setId(newStyleId());
    addCharacterStyle(style);
    return style->getId();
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
    if (auto* pane = host()) {
        pane->XMLMargins(getLeftMargin(), getRightMargin(), getTopMargin(), getBottomMargin());
        pane->XMLPageSize(getPageWidth(), getPageHeight());
    }
}

void FDocument::UpdateStylesEditor(std::int64_t kind) {
    if (auto* pane = host())
        pane->updateStylesEditor(kind);
}

} // namespace tv
