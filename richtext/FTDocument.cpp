/*
 * Keeps a document's ordered paragraphs, its character and paragraph style tables, its selection
 * ends and its caret, and carries out structural edits on them. Paragraphs know their own
 * position, so an edit that shifts them changes the vector first, then renumbers from the first
 * moved index, and only then marks what must be composed again. Paragraphs name their style by id,
 * and a lookup that finds none falls back to the default paragraph style. An edit can be undone by
 * taking a snapshot of the affected range beforehand and swapping it back in later.
 */
#include "richtext/FTDocument.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QScopeGuard>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/core/Xml.h"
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
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTStyled.h"
#include "util/WorkProgress.h"
#include "richtext/items/FTTabLeaders.h"

namespace tv {

FTDocument::FTDocument() : tabLeaders_(std::make_unique<FTTabLeaders>()) {}
FTDocument::~FTDocument() = default;

fw::Ref<FTDocument> FTDocument::make(const fw::Ref<FormattedTextInterface>& control) {
    auto doc = fw::Ref<FTDocument>::make();
    // The set-up takes a reference to the document itself, which needs an object already held by a
    // Ref, so it runs as a second step and not in the C++ constructor. clone uses the same step
    // but leaves out init, since it fills the document from its source.
    doc->Constructor(control);
    doc->init();
    return doc;
}

void FTDocument::Constructor(const fw::Ref<FormattedTextInterface>& control) {
    if (!control)
        throw fw::NilObjectException(QStringLiteral("A document needs its control"));
    const auto self = sharedAs<FTDocument>();
    dirtyIndexes_.clear();
    // The control must be set before the default paragraph style is created further down, because
    // that step reads it back through parentControl and throws without one.
    setParentControl(control);
    setDoc(self);   // weak: a document does not keep itself alive
    selectStart_ = FTInsertionOffset::make(self, 0, 0, false);
    selectEnd_ = FTInsertionOffset::make(self, 0, 0, false);
    selectStart_->clear();
    selectEnd_->clear();
    paragraphStyles_.clear();
    characterStyles_.clear();
    defaultParagraphStyle = createDefaultParagraphStyle();
    caret_ = fw::Ref<FTInsertionPoint>::make(control, self, true);
    computeBorderColors(control->BackgroundColor());
    setMonitorPixelsPerInch(control->IsHiDPT() ? 144 : 72);
    setPageSize(8.5, 11);
    margins = FTUtilities::DisplayMargins{};
    setPageSpace(10);
    setPageBackgroundColor(fw::rgb(255, 255, 255));
    startThreads();
}

void FTDocument::init() {
    deleteAll();
}

// Binds a paragraph made for the control to this document when the control
// does not hold it (yet): the paragraph and its items.
void FTDocument::bindParagraph(const fw::Ref<FTParagraph>& p) {
    const fw::Ref<FTDocument> document = sharedAs<FTDocument>();
    const auto control = parentControl();
    // The items are skipped only when document and control both match; if either differs, the
    // paragraph and its items are all bound again.
    if (p->doc() == document && p->parentControl() == control)
        return;
    p->setParentControl(control);
    p->setDoc(document);
    for (const auto& item : p->items()) {
        item->setParentControl(control);
        item->setDoc(document);
    }
}

fw::Ref<FTDocument> FTDocument::clone(const fw::Ref<FormattedTextInterface>& control) const {
    if (!control)
        throw fw::NilObjectException(QStringLiteral("A document needs its control"));
    auto copy = fw::Ref<FTDocument>::make();
    copy->Constructor(control);
    copy->clearParagraphs();
    // Runs name their styles by id, so the copies keep the tables too, ids
    // and all; each style is copied through its own element.
    fw::XmlDocument scratch;
    for (const auto& s : characterStyles_) {
        auto element = scratch.createElement(QStringLiteral("FTCharacterStyle"));
        s->getXML(element);
        // Appended directly, not through addCharacterStyle, which would replace an entry with the
        // same id: the copy's table keeps the source's order and number of entries.
        copy->characterStyles_.push_back(fw::Ref<FTCharacterStyle>::make(control, element));
    }
    for (const auto& s : paragraphStyles_) {
        auto element = scratch.createElement(QStringLiteral("FTParagraphStyle"));
        s->getXML(element);
        copy->paragraphStyles_.push_back(fw::Ref<FTParagraphStyle>::make(control, element));
    }
    const auto count = std::int64_t(paragraphs_.size());
    copy->paragraphs_.reserve(paragraphs_.size());
    for (std::int64_t i = 0; i < count; ++i) {
        WorkProgress::report(WorkProgress::Stage::Building, i, count);
        auto c = paragraphs_[size_t(i)]->cloneParagraph(false);
        // The clone and its items are pointed at the new document and control before it joins the
        // list, so nothing in the copy refers back to the source.
        copy->bindParagraph(c);
        copy->paragraphs_.push_back(c);
    }
    // The loop only appends, so the positions 0 to count - 1 are written here in one pass.
    copy->renumberFrom(0);
    copy->caret_->setInsertionPoint(std::int64_t(0), 0, false, true);
    return copy;
}

// Takes the document apart for good: pages and paragraphs are emptied while their lists are still
// whole, and the lists are dropped last. Afterwards there is no control, so requireControl throws.
void FTDocument::dispose() {
    // Dropping the timers stops them: none fires on what is dropped below.
    updateDataTimer.reset();
    spellCheckTimer.reset();
    for (const auto& page : pages_)
        page->clear();
    for (const auto& p : paragraphs_)
        p->clear();
    characterStyles_.clear();
    defaultParagraphStyle = {};
    dirtyIndexes_.clear();
    caret_ = {};
    paragraphStyles_.clear();
    resizeParagraph_ = {};
    resizePicture_ = {};
    selectEnd_ = {};
    selectStart_ = {};
    setParentControl({});
    pages_.clear();
    paragraphs_.clear();
    listChangedFrom(0);
}

QString FTDocument::dump() const {
    QStringList entries;
    for (const auto& p : paragraphs_)
        entries << p->dump() << QString();
    return entries.join(QLatin1Char('\n'));
}

// Stops at the first failure by throwing. A paragraph without a page slice is reported before its
// own audit runs, and the pages are checked only once every paragraph has passed.
void FTDocument::audit() {
    for (std::int64_t i = 0; i < getParagraphCount(); ++i) {
        const auto& p = paragraphs_[size_t(i)];
        if (p->getProxyItemCount() == 0)
            throw fw::OutOfBoundsException(QStringLiteral("Paragraph %1 has no page slice").arg(i));
        p->audit();
    }
    for (const auto& page : pages_)
        page->audit();
}

// An index outside the list gives an empty Ref and no exception. The edit snapshot relies on this:
// when nothing follows the edited range, the paragraph after it is empty both when kept and when
// compared.
fw::Ref<FTParagraph> FTDocument::getParagraph(std::int64_t index) const {
    if (index < 0 || index >= getParagraphCount())
        return {};
    return paragraphs_[size_t(index)];
}

fw::Ref<FTParagraph> FTDocument::addNewParagraph(const fw::Ref<FTParagraph>& after) {
    const auto control = parentControl();
    fw::Ref<FTParagraph> p;
    // Made for this document, so that it is styled once, from this
    // document's own style table, even while the control holds another.
    if (!after) {
        p = FTParagraph::make(control, getParagraphCount(), defaultParagraphStyle->getId(), sharedAs<FTDocument>());
        paragraphs_.push_back(p);
        // The new paragraph was made with the old count as its index, which is its position now,
        // so nothing needs renumbering.
        listChangedFrom(getParagraphCount() - 1);
    } else {
        // With five paragraphs and after at index 2, the new one goes to 3 and the former 3 and 4
        // become 4 and 5.
        const auto k = std::clamp<std::int64_t>(after->getAbsoluteIndex() + 1, 0, getParagraphCount());
        // The last argument is false while a paragraph is being split, because insertNewParagraph
        // then replaces the new paragraph's items with the split-off ones.
        p = FTParagraph::make(control, k, *after, sharedAs<FTDocument>(), !splitting_);
        paragraphs_.insert(paragraphs_.begin() + k, p);
        renumberFrom(k);
    }
    p->makeDirty();
    return p;
}

fw::Ref<FTParagraph> FTDocument::insertNewParagraph() {
    const auto control = parentControl();
    auto p = FTParagraph::make(control, 0, defaultParagraphStyle->getId(), sharedAs<FTDocument>());
    paragraphs_.insert(paragraphs_.begin(), p);
    renumberFrom(0);
    p->makeDirty();
    return p;
}

// A position whose paragraph does not exist gives an empty result, whereas the overload taking a
// paragraph throws when it is null.
fw::Ref<FTParagraph> FTDocument::insertNewParagraph(const FTInsertionOffset& position) {
    const auto p = getParagraph(position.paragraph);
    if (!p)
        return {};
    return insertNewParagraph(p, position.offset);
}

// Splits a paragraph in two: a new one is made after it from its settings, takes over the items
// past the offset, and receives the caret at its start.
fw::Ref<FTParagraph> FTDocument::insertNewParagraph(const fw::Ref<FTParagraph>& paragraph, std::int64_t offset) {
    if (!paragraph)
        throw fw::NilObjectException(QStringLiteral("No paragraph to split"));
    paragraph->updatePositions(true);
    fw::Ref<FTParagraph> added;
    {
        // The guard puts the earlier value back even if adding throws, and the block ends right
        // after that call so the flag affects nothing else in the split.
        const bool was = std::exchange(splitting_, true);
        const auto restore = qScopeGuard([&] { splitting_ = was; });
        added = addNewParagraph(paragraph);
    }
    // The leftovers are asked for from one past the given offset: offset 4 asks from 5.
    auto left = paragraph->getLeftOvers(offset + 1);
    // The leftovers hold an item at least (an empty run where nothing is
    // left); a paragraph is never left without one.
    if (left.empty()) {
        auto run = fw::Ref<FTStyleRun>::make(parentControl(), QString(), true);
        run->setDoc(sharedAs<FTDocument>());
        left.push_back(run);
    }
    // The new paragraph's own items are removed first, so that it ends up with just those split
    // off.
    added->clearItems(-1);
    added->addObjects(left);
    caret_->setInsertionPoint(added.get(), 0, true, false);
    return added;
}

fw::Ref<FTParagraph> FTDocument::insertParagraph(const fw::Ref<FTParagraph>& paragraph, std::int64_t) {
    if (!paragraph)
        throw fw::NilObjectException(QStringLiteral("No paragraph to insert"));
    // The caller's paragraph is not itself listed; a clone is appended at the end and returned.
    auto copy = paragraph->cloneParagraph(false);
    appendBoundParagraph(copy);
    return copy;
}

void FTDocument::appendBoundParagraph(const fw::Ref<FTParagraph>& paragraph) {
    bindParagraph(paragraph);
    // Set before the append, while the count still equals the position the paragraph is about to
    // take.
    paragraph->setAbsoluteIndex(getParagraphCount());
    paragraphs_.push_back(paragraph);
    listChangedFrom(getParagraphCount() - 1);
}

void FTDocument::insertParagraph(std::int64_t index, const fw::Ref<FTParagraph>& paragraph) {
    if (!paragraph)
        throw fw::NilObjectException(QStringLiteral("No paragraph to insert"));
    // A negative index inserts at the front and one past the end appends. Here the given paragraph
    // itself joins the list, not a clone.
    index = std::clamp<std::int64_t>(index, 0, getParagraphCount());
    paragraph->setDoc(doc());
    paragraphs_.insert(paragraphs_.begin() + index, paragraph);
    renumberFrom(index);
    markDirty(index);
}

void FTDocument::removeParagraph(std::int64_t index) {
    if (index < 0 || index >= getParagraphCount())
        throw fw::OutOfBoundsException(QStringLiteral("No paragraph %1 to remove").arg(index));
    // The paragraph is emptied even if someone else still holds a Ref to it, so whatever is wanted
    // from it must be taken beforehand, as combineParagraphs does.
    paragraphs_[size_t(index)]->clear();
    paragraphs_.erase(paragraphs_.begin() + index);
    renumberFrom(index);
    markAllPagesDirty();
}

// Clones the paragraphs an edit may change, those of the selection or else the caret's, and notes
// how many follow. With ten paragraphs and 3 to 5 selected, it clones three, keeps following = 4
// and remembers paragraph 6 as the first one after the range.
FTDocument::EditBefore FTDocument::keepBeforeEdit() const {
    EditBefore kept;
    kept.caret = getInsertionOffset()->clone();
    kept.selected = isSelected();
    std::int64_t last = 0;
    if (kept.selected) {
        getSelectionRange(kept.selectStart, kept.selectEnd);
        kept.first = kept.selectStart->paragraph;
        last = kept.selectEnd->paragraph;
    } else {
        kept.first = last = kept.caret->paragraph;
    }
    const std::int64_t count = getParagraphCount();
    kept.first = std::clamp<std::int64_t>(kept.first, 0, count);
    // The lower bound is one below first so that the range can be empty: without paragraphs last
    // becomes -1, following 0, and nothing is cloned.
    last = std::clamp<std::int64_t>(last, kept.first - 1, count - 1);
    kept.following = count - 1 - last;
    kept.firstFollowing = getParagraph(last + 1);
    kept.paragraphs.reserve(std::size_t(last + 1 - kept.first));
    for (std::int64_t i = kept.first; i <= last; ++i)
        kept.paragraphs.push_back(paragraphs_[std::size_t(i)]->cloneParagraph(false));
    kept.characterStyles = characterStyles_.all();
    kept.paragraphStyles = paragraphStyles_.all();
    return kept;
}

// Replaces whatever now lies between first and the following paragraphs with the clones. If an
// edit joined paragraphs 3 to 5 of ten into one, the count is 8, end is 8 - 4 = 4, and paragraph 3
// alone gives way to the three clones.
bool FTDocument::restoreBeforeEdit(EditBefore& kept) {
    const std::int64_t count = getParagraphCount();
    const std::int64_t end = count - kept.following;
    // If the paragraph now at the end of the range is not the one remembered, the list changed
    // elsewhere too and the snapshot no longer fits; false is returned before anything is touched.
    if (end < kept.first || getParagraph(end) != kept.firstFollowing)
        return false;
    // No picture of the changed paragraphs stays in resize mode.
    clearResizePicture();
    for (std::int64_t i = kept.first; i < end; ++i)
        paragraphs_[std::size_t(i)]->clear();
    paragraphs_.erase(paragraphs_.begin() + kept.first, paragraphs_.begin() + end);
    for (const auto& p : kept.paragraphs)
        bindParagraph(p);
    paragraphs_.insert(paragraphs_.begin() + kept.first, kept.paragraphs.begin(), kept.paragraphs.end());
    // The clones now belong to the document, so a snapshot serves for one restore.
    kept.paragraphs.clear();
    renumberFrom(kept.first);
    for (std::int64_t i = kept.first; i < getParagraphCount() - kept.following; ++i)
        markDirty(i);
    markAllPagesDirty();
    if (characterStyles_.all() != kept.characterStyles || paragraphStyles_.all() != kept.paragraphStyles) {
        characterStyles_ = kept.characterStyles;
        paragraphStyles_ = kept.paragraphStyles;
        styleTablesReplaced();
    }
    // Selection and caret refer to paragraphs by index, so they are set only after the list and
    // the styles are back in place.
    setSelectionRange();
    setInsertionPoint(kept.caret.get(), true);
    if (kept.selected)
        setSelectionRange(kept.selectStart.get(), kept.selectEnd.get());
    return true;
}

void FTDocument::combineParagraphs(std::int64_t index) {
    if (index < 0)
        throw fw::OutOfBoundsException(QStringLiteral("No paragraph %1 to join").arg(index));
    // The last paragraph has nothing after it to join, which is not an error.
    if (index + 1 >= getParagraphCount())
        return;
    // Both are held as Refs of their own, since the removal below shifts the vector's elements.
    const auto first = paragraphs_[size_t(index)];
    const auto second = paragraphs_[size_t(index + 1)];
    first->addParagraph(*second);
    removeParagraph(index + 1);
}

void FTDocument::deleteParagraph(std::int64_t id) {
    // An id that is not found is ignored, whereas removeParagraph throws for a bad index.
    if (const auto i = findParagraphIndex(id); i >= 0)
        removeParagraph(i);
}

// Leaves the document with no paragraph at all; the caller has to fill it again.
void FTDocument::clearParagraphs() {
    for (const auto& p : paragraphs_)
        p->clear();
    paragraphs_.clear();
    listChangedFrom(0);
}

// When the first paragraph carries a page break, a new one is put in front of it, so that the
// break has something before it.
void FTDocument::checkFirstParagraph() {
    if (paragraphs_.empty() || !paragraphs_.front()->getPageBreak())
        return;
    insertNewParagraph();
    markAllParagraphsDirty();
}

// Restores the rule that a paragraph's absolute index equals its place in the list. The cost grows
// with the number of paragraphs after index, so callers pass the first one that moved.
void FTDocument::renumberFrom(std::int64_t index) {
    listChangedFrom(index);
    for (auto i = std::max<std::int64_t>(index, 0); i < getParagraphCount(); ++i)
        paragraphs_[size_t(i)]->setAbsoluteIndex(i);
}

// --- style tables ----------------------------------------------------------------------------

fw::Ref<FTCharacterStyle> FTDocument::getCharacterStyle(std::int64_t id) const {
    return characterStyles_.withId(id);
}

fw::Ref<FTCharacterStyle> FTDocument::getCharacterStyleByName(const QString& name) const {
    return characterStyles_.named(name);
}

std::int64_t FTDocument::getCharacterStyleNum(const QString& name) const {
    const auto s = getCharacterStyleByName(name);
    // 0 means that no style has this name.
    return s ? s->getId() : 0;
}

bool FTDocument::hasCharacterStyle(const QString& name) const {
    return bool(getCharacterStyleByName(name));
}

// The table keeps the order of first insertion: a style that replaces one of
// the same key takes its place, so the output order and which of two styles
// of one name a lookup finds stay as they were.
void FTDocument::addCharacterStyle(const fw::Ref<FTCharacterStyle>& style) {
    if (!style)
        throw fw::NilObjectException(QStringLiteral("No character style to add"));
    if (const std::size_t i = characterStyles_.positionOfId(style->getId()); i < characterStyles_.size())
        characterStyles_.replace(i, style);
    else
        characterStyles_.push_back(style);
}

void FTDocument::clearCharacterStyles() {
    characterStyles_.clear();
}

fw::Ref<FTParagraphStyle> FTDocument::getParagraphStyle(std::int64_t id) const {
    // An id missing from the table gives the default style, so callers need not handle an unknown
    // one.
    const auto style = paragraphStyles_.withId(id);
    return style ? style : defaultParagraphStyle;
}

fw::Ref<FTParagraphStyle> FTDocument::getParagraphStyleByName(const QString& name) const {
    const auto s = paragraphStyles_.named(name);
    return s ? s : defaultParagraphStyle;
}

bool FTDocument::hasParagraphStyle(const QString& name) const {
    // Asks the table itself, because getParagraphStyleByName would answer with the default style
    // for an unknown name.
    return bool(paragraphStyles_.named(name));
}

void FTDocument::addParagraphStyle(const fw::Ref<FTParagraphStyle>& style) {
    if (!style)
        throw fw::NilObjectException(QStringLiteral("No paragraph style to add"));
    // Paragraph styles are matched by name, character styles by id. A replacement may therefore
    // bring a different id, and paragraphs still naming the old one then get the default style.
    if (const std::size_t i = paragraphStyles_.positionOf(style->getStyleName()); i < paragraphStyles_.size())
        paragraphStyles_.replace(i, style);
    else
        paragraphStyles_.push_back(style);
}

void FTDocument::clearParagraphStyles() {
    paragraphStyles_.clear();
}

fw::Ref<FTParagraphStyle> FTDocument::createDefaultParagraphStyle() {
    const auto control = parentControl();
    if (!control)
        throw fw::NilObjectException(QStringLiteral("The default paragraph style needs the control"));
    // The control may supply the style; otherwise one is built from its default font, size and
    // colour, with 12 used for a size below 1.
    auto style = control->callDefaultParagraphStyle();
    if (!style) {
        style = fw::Ref<FTParagraphStyle>::make(control, QString());
        style->setFontName(control->DefaultFont());
        style->setFontSize(std::int64_t(control->DefaultFontSize() < 1 ? 12 : control->DefaultFontSize()));
        style->setTextColor(control->DefaultTextColor());
        style->setAfterSpace(0.15);
    }
    // Set on a supplied style as well. Paragraphs added without a model take this id, and 0 leads
    // back to the default style as long as no table entry uses it.
    style->setId(0);
    return style;
}

// --- what the paragraph items ask ------------------------------------------------------------

fw::Ref<FTCharacterStyle> FTDocument::createUndoCharacterStyle(const FTStyled& item) const {
    auto style = fw::Ref<FTCharacterStyle>::make(parentControl());
    const auto p = item.paragraph();
    // The lookup falls back to the default style, while an item outside a paragraph gets a style
    // that defines nothing.
    const auto ps = p ? getParagraphStyle(p->pa->paragraphStyle) : fw::Ref<FTParagraphStyle>();
    if (ps)
        style->Include(*ps);
    return style;
}

fw::Ref<FormattedTextInterface> FTDocument::requireControl() const {
    auto control = parentControl();
    if (!control)
        throw fw::NilObjectException(QStringLiteral("The document has no control"));
    return control;
}

// The control may deal with the picture itself; otherwise one larger than the area between the
// margins is shrunk in proportion, and a smaller one is never enlarged.
void FTDocument::checkPicture(FTPicture& picture) {
    if (const auto c = parentControl(); c && c->checkPicture(picture))
        return;
    // Margin sizes are multiplied by 72 to compare with the picture's size, so 6.5 by 9 gives 468
    // by 648. Fractions are dropped on both sides, so an excess of less than one unit need not
    // cause scaling.
    const double areaW = std::trunc(getMarginWidth() * 72), areaH = std::trunc(getMarginHeight() * 72);
    // A page read with no size leaves no area to fit into: the picture stays as it is.
    if (areaW <= 0 || areaH <= 0)
        return;
    const double w = std::trunc(picture.getWidth(1.0, 0.0)), h = std::trunc(picture.getHeight(1.0));
    // The smaller ratio makes both sides fit: 936 by 300 in 468 by 648 gives 0.5 and 2.16, so the
    // picture becomes 468 by 150. A zero width or height is left out, as it would be divided by.
    if (w > 0 && h > 0 && (areaW < w || areaH < h))
        picture.scalePicture(std::min(areaW / w, areaH / h));
}

} // namespace tv
