#include "richtext/FTDocument.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTPage.h"
#include "richtext/FTTabStops.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyled.h"
#include "richtext/items/FTTabLeaders.h"

namespace tv {

FTDocument::FTDocument() : tabLeaders_(std::make_unique<FTTabLeaders>()) {}
FTDocument::~FTDocument() = default;

fw::Ref<FTDocument> FTDocument::make(const fw::Ref<FormattedTextInterface>& control) {
    auto doc = fw::Ref<FTDocument>::make();
    doc->Constructor(control);
    return doc;
}

void FTDocument::Constructor(const fw::Ref<FormattedTextInterface>& control) {
    const auto self = sharedAs<FTDocument>();
    setParentControl(control);
    setDoc(self);   // weak: a document does not keep itself alive
    insertParagraph(0, FTParagraph::make(control, self));
    caret_ = fw::Ref<FTInsertionPoint>::make(control, self, true);
}

fw::Ref<FTParagraph> FTDocument::getParagraph(std::int64_t index) const {
    if (index < 0 || index >= getParagraphCount())
        return {};
    return paragraphs_[size_t(index)];
}

void FTDocument::insertParagraph(std::int64_t index, const fw::Ref<FTParagraph>& paragraph) {
    if (!paragraph)
        throw fw::NilObjectException(QStringLiteral("No paragraph to insert"));
    index = std::clamp<std::int64_t>(index, 0, getParagraphCount());
    paragraph->setDoc(doc());
    paragraphs_.insert(paragraphs_.begin() + index, paragraph);
    renumberFrom(index);
    markDirty(index);
}

void FTDocument::removeParagraph(std::int64_t index) {
    if (index < 0 || index >= getParagraphCount() || getParagraphCount() == 1)
        return;
    paragraphs_.erase(paragraphs_.begin() + index);
    renumberFrom(index);
    markAllPagesDirty();
}

void FTDocument::renumberFrom(std::int64_t index) {
    for (auto i = index; i < getParagraphCount(); ++i)
        paragraphs_[size_t(i)]->setAbsoluteIndex(i);
}

fw::Ref<FTInsertionOffset> FTDocument::newInsertionOffset(std::int64_t paragraph, std::int64_t offset) {
    return FTInsertionOffset::make(doc(), paragraph, offset, false);
}

// --- style tables ----------------------------------------------------------------------------

namespace {
// The first style of a table with that id, or with that name (letter case ignored).
template <class Style>
fw::Ref<Style> styleById(const std::vector<fw::Ref<Style>>& table, std::int64_t id) {
    for (const auto& s : table)
        if (s->getId() == id)
            return s;
    return {};
}

template <class Style>
fw::Ref<Style> styleByName(const std::vector<fw::Ref<Style>>& table, const QString& name) {
    for (const auto& s : table)
        if (fw::sameText(s->getStyleName(), name))
            return s;
    return {};
}
} // namespace

fw::Ref<FTCharacterStyle> FTDocument::getCharacterStyle(std::int64_t id) const {
    return styleById(characterStyles_, id);
}

fw::Ref<FTCharacterStyle> FTDocument::getCharacterStyleByName(const QString& name) const {
    return styleByName(characterStyles_, name);
}

std::int64_t FTDocument::getCharacterStyleNum(const QString& name) const {
    const auto s = getCharacterStyleByName(name);
    return s ? s->getId() : 0;
}

void FTDocument::addCharacterStyle(const fw::Ref<FTCharacterStyle>& style) {
    if (style)
        characterStyles_.push_back(style);
}

fw::Ref<FTParagraphStyle> FTDocument::getParagraphStyle(std::int64_t id) const {
    const auto style = styleById(paragraphStyles_, id);
    return style ? style : defaultParagraphStyle;
}

fw::Ref<FTParagraphStyle> FTDocument::getParagraphStyleByName(const QString& name) const {
    return styleByName(paragraphStyles_, name);
}

void FTDocument::addParagraphStyle(const fw::Ref<FTParagraphStyle>& style) {
    if (style)
        paragraphStyles_.push_back(style);
}

// --- what the paragraph items ask ------------------------------------------------------------

fw::Ref<FTCharacterStyle> FTDocument::createUndoCharacterStyle(const FTStyled& item) const {
    auto style = fw::Ref<FTCharacterStyle>::make(parentControl());
    const auto p = item.paragraph();
    const auto ps = p ? getParagraphStyle(p->pa.paragraphStyle) : fw::Ref<FTParagraphStyle>();
    if (ps)
        style->Include(*ps);
    return style;
}

double FTDocument::getMonitorPixelsPerInch() const {
    const auto c = parentControl();
    return c && c->IsHiDPT() ? 144 : 72;
}

void FTDocument::checkPicture(FTPicture& picture) {
    if (const auto c = parentControl(); c && c->checkPicture(picture))
        return;
    const double areaW = std::trunc(getMarginWidth() * 72), areaH = std::trunc(getMarginHeight() * 72);
    const double w = std::trunc(picture.getWidth(1.0, 0.0)), h = std::trunc(picture.getHeight(1.0));
    if (w > 0 && h > 0 && (areaW < w || areaH < h))
        picture.scalePicture(std::min(areaW / w, areaH / h));
}

// --- layout ----------------------------------------------------------------------------------

void FTDocument::setDocumentMargins(const FTUtilities::DocumentMargins& m) {
    docMargins = m;
    adjustClippingPage();
}

// Least form: the page view's clipping comes with the layout.
void FTDocument::adjustClippingPage() {}

void FTDocument::setMargins(const FTUtilities::DisplayMargins& m) {
    margins = m;
    markAllParagraphsDirty();
}

void FTDocument::markAllParagraphsDirty() {
    dirtyIndexes_.clear();
    for (std::int64_t i = 0; i < getParagraphCount(); ++i)
        dirtyIndexes_.insert(i);
}

// Least form: inserting document XML comes with the document's editing; until
// then it says so rather than pretend.
void FTDocument::insertXml(const QString& xml, bool takeAttributes, bool forceAttributes) {
    (void)xml;
    (void)takeAttributes;
    (void)forceAttributes;
    throw fw::UnsupportedFormatException(QStringLiteral("This document cannot take document XML yet"));
}

} // namespace tv

namespace tv {

fw::Ref<FTPage> FTDocument::getPage(std::int64_t index) const {
    if (index < 0 || index >= getNumberOfPages())
        return {};
    return pages_[size_t(index)];
}

fw::Ref<FTPage> FTDocument::addPage() {
    auto page = fw::Ref<FTPage>::make();
    page->setParentControl(parentControl());
    page->setDoc(sharedAs<FTDocument>());
    page->pageNumber = getNumberOfPages();
    pages_.push_back(page);
    return page;
}

} // namespace tv
