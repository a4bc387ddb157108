#include "richtext/FTParagraph.h"

#include <cmath>
#include <utility>

#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTTabStops.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

// A long text holds a paragraph a line: what one holds beside its items is
// kept to this (on a 64-bit machine).
static_assert(sizeof(void*) != 8 || sizeof(FTParagraph) <= 232, "a paragraph takes 232 bytes at the most");

const fw::Ref<FTTabStops>& FTParagraphExtras::tabStops() const {
    static const fw::Ref<FTTabStops> none;
    return b_ ? b_->tabStops : none;
}

void FTParagraphExtras::setTabStops(fw::Ref<FTTabStops> stops) {
    if (stops || b_) {
        block().tabStops = std::move(stops);
        dropIfEmpty();
    }
}

void FTParagraphExtras::swapTabStops(FTParagraphExtras& other) {
    fw::Ref<FTTabStops> mine = tabStops();
    setTabStops(other.tabStops());
    other.setTabStops(std::move(mine));
}

const QString& FTParagraphExtras::text(bool withObjects) const {
    static const QString empty;
    return b_ ? (withObjects ? b_->textWithObjects : b_->text) : empty;
}

void FTParagraphExtras::setText(bool withObjects, const QString& text) {
    if (text.isEmpty() && !b_)
        return;
    Block& b = block();
    (withObjects ? b.textWithObjects : b.text) = text;
    dropIfEmpty();
}

void FTParagraphExtras::clearTexts() {
    if (!b_)
        return;
    b_->text.clear();
    b_->textWithObjects.clear();
    dropIfEmpty();
}

const std::shared_ptr<const fw::BidiParagraph>& FTParagraphExtras::bidi() const {
    static const std::shared_ptr<const fw::BidiParagraph> none;
    return b_ ? b_->bidi : none;
}

void FTParagraphExtras::setBidi(std::shared_ptr<const fw::BidiParagraph> levels, std::uint32_t checked) {
    if (!levels && !b_)
        return;
    block().bidi = std::move(levels);
    b_->bidiChecked = checked;
    dropIfEmpty();
}

FTParagraphExtras::Block& FTParagraphExtras::block() {
    if (!b_)
        b_ = std::make_unique<Block>();
    return *b_;
}

void FTParagraphExtras::dropIfEmpty() {
    if (b_ && !b_->tabStops && b_->text.isEmpty() && b_->textWithObjects.isEmpty() && !b_->bidi)
        b_.reset();
}

namespace {
// How far ahead a walk of the items asks for the next ones to be fetched.
constexpr std::size_t kItemsAhead = 4;
} // namespace

FTParagraph::~FTParagraph() = default;

fw::Ref<FTParagraph> FTParagraph::make(const fw::Ref<FormattedTextInterface>& control,
                                       const fw::Ref<FTDocument>& document) {
    auto p = fw::Ref<FTParagraph>::make();
    p->setParentControl(control);
    const auto doc = document ? document : control->getDoc();
    p->setDoc(doc);
    p->setId(FTUtilities::getNewID());
    return p;
}

void FTParagraph::setupNew(const fw::Ref<FormattedTextInterface>& control, std::int64_t index,
                           const fw::Ref<FTDocument>& document, bool emptyRun) {
    // Left aligned, single spaced, no background: one record that every
    // new paragraph shares until it changes.
    static const auto fresh = [] {
        CopyOnWrite<FTUtilities::ParagraphAttributes, FTUtilities::SameParagraphAttributes> a;
        a.edit().alignment = std::int64_t(Alignment_Type::Left);
        a.edit().lineSpacing = 1.0;
        a.edit().backgroundColor = fw::Color::fromValue(0xFFFFFFFF);
        return a;
    }();
    pa = fresh;
    setParentControl(control);
    setDoc(document ? document : control->getDoc());
    setAbsoluteIndex(index);
    setId(FTUtilities::getNewID());
    if (!emptyRun) {
        // The number the run would have taken is taken all the same: one
        // counter numbers items, paragraphs and styles, and a style's
        // number is written into the document's XML, which must not change
        // with how a paragraph was made.
        (void)FTUtilities::getNewID();
        return;
    }
    // The empty run of a new paragraph; bound to it, so that its events and
    // style lookups find their paragraph like every other item.
    auto run = fw::Ref<FTStyleRun>::make(control, QString(), true);
    run->setDoc(doc());
    appendItem(run);
}

fw::Ref<FTParagraph> FTParagraph::make(const fw::Ref<FormattedTextInterface>& control, std::int64_t index,
                                       std::int64_t styleId, const fw::Ref<FTDocument>& document) {
    auto p = fw::Ref<FTParagraph>::make();
    p->setupNew(control, index, document);
    p->setParagraphStyle(styleId, true);
    p->makeDirty();
    return p;
}

fw::Ref<FTParagraph> FTParagraph::make(const fw::Ref<FormattedTextInterface>& control, std::int64_t index,
                                       const FTParagraph& source, const fw::Ref<FTDocument>& document,
                                       bool emptyRun) {
    auto p = fw::Ref<FTParagraph>::make();
    // The source's list is copied below (a paragraph makes its list only
    // when one is asked for).
    p->setupNew(control, index, document, emptyRun);
    // The style restyles the empty run; the copy below sets the style again
    // (all the rest is the same), so without a run it is set once.
    if (emptyRun)
        p->setParagraphStyle(source.getParagraphStyle(), true);
    p->copyParagraphStyle(source, true);
    p->makeDirty();
    return p;
}

fw::Ref<FTObject> FTParagraph::cloneItem(const fw::Ref<FTObject>& item) {
    if (!item || isKindOf<FTPicture>(item))
        return item;
    return item->clone().as<FTObject>();
}

void FTParagraph::clearItems(std::int64_t index) {
    extras_.clearTexts();
    if (index < getItemCount() - 1)
        items_.resize(size_t(std::max<std::int64_t>(index + 1, 0)));
}

void FTParagraph::clearLines(std::int64_t index) {
    if (index < 0)
        folded_.length = -1;
    if (index < std::int64_t(lines_.size()) - 1)
        lines_.resize(size_t(std::max<std::int64_t>(index + 1, 0)));
}

void FTParagraph::clear() {
    clearItems(-1);
    clearProxies(-1);
    clearLines(-1);
    invalidateLength();
}

FTParagraph::Alignment_Type FTParagraph::GetAlignmentFromValue(std::int64_t value) {
    switch (value) {
    case 1:
        return Alignment_Type::Left;
    case 2:
        return Alignment_Type::Center;
    case 3:
        return Alignment_Type::Right;
    default:
        return Alignment_Type::None;
    }
}

fw::Ref<FTObject> FTParagraph::getItem(std::int64_t index) const {
    if (index < 0 || index >= getItemCount())
        return {};
    return items_[size_t(index)];
}

void FTParagraph::appendItem(const fw::Ref<FTObject>& item) {
    if (!item)
        return;
    item->setParagraph(sharedAs<FTParagraph>());
    items_.push_back(item);
    invalidateLength();
    positionsChanged = true;
}

std::int64_t FTParagraph::getLength() const {
    if (length_ < 0) {
        std::int64_t n = 0;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kItemsAhead < count)
                __builtin_prefetch(items_[i + kItemsAhead].get());
            n += items_[i]->getLength();
        }
        // Kept when it fits the cache, as every real paragraph's does.
        if (n > INT32_MAX)
            return n;
        length_ = std::int32_t(n);
    }
    return length_;
}

void FTParagraph::invalidateLength() {
    length_ = -1;
    if (const auto d = doc())
        d->paragraphLengthChanged(index_);
}

void FTParagraph::makeDirty() {
    if (dirtyBatch_ > 0) {
        dirtyHeld_ = true;
        return;
    }
    ++dirtyCount_;
    if (composing_) {
        // The composition's own edits (the spelling check cutting runs) are
        // part of this composition, not a reason for another one.
        reset();
        positionsChanged = true;
        return;
    }
    if (const auto d = doc())
        d->setDirtyParagraph(index_);
    reset();
    dirty_ = true;
    positionsChanged = true;
}

void FTParagraph::reset() {
    for (const auto& item : items_)
        item->reset();
    wrapWidthCache = -1;
    wordCountCache = -1;
    invalidateLength();
    extras_.clearTexts();
}

void FTParagraph::makeSpellingDirty() {
    const auto c = parentControl();
    if (!c || !c->SpellCheckWhileTyping())
        return;
    spellingDirty_ = getLength() > 0;
}

namespace {

// Margins that leave no room in the width give way: the one the alignment
// does not lean on (both when centred), then both.
void giveWay(FTUtilities::ParagraphAttributes& a, double width) {
    if (width > a.leftMargin + a.rightMargin)
        return;
    switch (FTParagraph::Alignment_Type(a.alignment)) {
    case FTParagraph::Alignment_Type::Left:
        a.rightMargin = 0;
        break;
    case FTParagraph::Alignment_Type::Center:
        a.leftMargin = a.rightMargin = 0;
        break;
    case FTParagraph::Alignment_Type::Right:
        a.leftMargin = 0;
        break;
    case FTParagraph::Alignment_Type::None:
        break;
    }
    if (width <= a.leftMargin + a.rightMargin)
        a.leftMargin = a.rightMargin = 0;
}

} // namespace

void FTParagraph::verifyAttibutes() {
    const auto d = doc();
    if (!d)
        return;
    // On a copy: a record that gives way on nothing stays shared.
    auto attributes = *pa;
    giveWay(attributes, d->getMarginWidth());
    pa = attributes;
    reset();
}

FTUtilities::ParagraphAttributes FTParagraph::heldToPage(FTUtilities::ParagraphAttributes a, double area,
                                                         double pageHeight) {
    // A record holding a number that is no finite number is left as it is,
    // for the writer to refuse: held, it would be saved as another number.
    for (const double v : {a.afterSpace, a.beforeSpace, a.leftMargin, a.rightMargin, a.firstIndent})
        if (!std::isfinite(v))
            return a;
    const auto held = FTUtilities::heldToPage;
    a.afterSpace = held(a.afterSpace, pageHeight);
    a.beforeSpace = held(a.beforeSpace, pageHeight);
    if (!(area > 0))
        return a;
    a.leftMargin = held(a.leftMargin, area);
    a.rightMargin = held(a.rightMargin, area);
    a.firstIndent = held(a.firstIndent, area);
    giveWay(a, area);
    // The margins leave room now. An indent that starts the first line a
    // whole area left of the margin starts it at the page's margin; only
    // then is the first line's room judged, so that the result holds as it
    // is (judged first, a dropped indent was put back at -left, leaving a
    // line with a margin of the whole area no room).
    if (a.firstIndent != 0 && a.leftMargin + a.firstIndent < 0 && -(a.leftMargin + a.firstIndent) >= area)
        a.firstIndent = -a.leftMargin;
    if (area - a.leftMargin - a.rightMargin - a.firstIndent <= 0)
        a.firstIndent = 0;
    return a;
}

void FTParagraph::changeParent(const fw::Ref<FormattedTextInterface>& control) {
    setParentControl(control);
    setDoc(control ? control->getDoc() : fw::Ref<FTDocument>());
    for (const auto& item : items_) {
        item->setParentControl(parentControl());
        item->setDoc(doc());
    }
}

void FTParagraph::findLine(std::int64_t firstLine, std::int64_t offset, bool bias, std::int64_t& lineIndex,
                           std::int64_t& lineOffset) const {
    lineIndex = 0;
    lineOffset = 0;
    const auto last = getLineCount() - 1;
    if (last < 0)
        return;
    for (auto i = std::max<std::int64_t>(firstLine, 0); i <= last; ++i) {
        const auto line = getLineSummary(i);
        const auto start = std::int64_t(line.offset) - 1;
        if (offset >= start && offset <= start + line.length) {
            lineOffset = offset - start;
            lineIndex = (bias && offset == start + line.length) ? std::min(i + 1, last) : i;
            return;
        }
    }
    lineIndex = last;
    lineOffset = getLineSummary(last).length;
}

fw::Ref<FTLine> FTParagraph::getLine(std::int64_t index) const {
    if (index < 0 || index >= getLineCount())
        return {};
    return lines()[size_t(index)];
}

const SmallVector<fw::Ref<FTLine>>& FTParagraph::lines() const {
    // Making the line changes what the paragraph holds, not what it is:
    // every reader, a const one too, sees the line composition gave it.
    if (hasFoldedLine())
        const_cast<FTParagraph*>(this)->unfoldLine();
    return lines_;
}

FTLine::Summary FTParagraph::getLineSummary(std::int64_t index) const {
    if (hasFoldedLine())
        return index == 0 ? folded_ : FTLine::Summary{};
    if (index < 0 || index >= std::int64_t(lines_.size()))
        return {};
    return lines_[size_t(index)]->summary();
}

double FTParagraph::getSpacedLineHeight(std::int64_t index, bool withBeforeSpace) const {
    if (hasFoldedLine())
        return index == 0 ? FTLine::spacedHeight(folded_.height, getBeforeParagraphSpace(), getAfterParagraphSpace(),
                                                 withBeforeSpace, 1.0)
                          : 0;
    if (index < 0 || index >= std::int64_t(lines_.size()))
        return 0;
    return lines_[size_t(index)]->getLineHeight(withBeforeSpace, 1.0);
}

std::int64_t FTParagraph::getLineLength(std::int64_t fromLine, std::int64_t toLine) const {
    std::int64_t n = 0;
    for (auto i = std::max<std::int64_t>(fromLine, 0); i <= toLine && i < getLineCount(); ++i)
        n += getLineSummary(i).length;
    return n;
}

void FTParagraph::setParent(const fw::Ref<FormattedTextInterface>& control) {
    FTBase::setParent(control);
    for (const auto& item : items_)
        item->setParent(control);
}

} // namespace tv

namespace tv {

fw::Ref<FTParagraph> FTParagraph::copyAttributes(std::int64_t id) const {
    auto copy = fw::Ref<FTParagraph>::make();
    copy->setParentControl(parentControl());
    copy->setDoc(doc());
    copy->index_ = -1;
    copy->pa = pa;
    copy->extras_.setTabStops(extras_.tabStops() ? extras_.tabStops()->cloneList() : fw::Ref<FTTabStops>());
    copy->tag = tag;
    copy->setId(id);
    return copy;
}

fw::Ref<FTParagraph> FTParagraph::cloneParagraph(bool newId) const {
    auto copy = copyAttributes(newId ? FTUtilities::getNewID() : id_);
    copy->items_.reserve(items_.size());
    // The copies belong to the copy: an item still bound to the source
    // would mark, measure and look up styles in the wrong paragraph.
    for (const auto& item : items_)
        if (const auto c = item->clone().as<FTObject>())
            copy->appendItem(c);
    copy->makeDirty();
    return copy;
}

fw::Ref<FTParagraph> FTParagraph::cloneAttributes() const {
    auto copy = copyAttributes(id_);
    copy->makeDirty();
    return copy;
}

void FTParagraph::exchangeContent(FTParagraph& copy) {
    items_.swap(copy.items_);
    for (FTParagraph* p : {this, &copy}) {
        const auto self = p->sharedAs<FTParagraph>();
        for (const auto& item : p->items_)
            item->setParagraph(self);
    }
    exchangeAttributes(copy);
}

void FTParagraph::exchangeAttributes(FTParagraph& copy) {
    std::swap(pa, copy.pa);
    extras_.swapTabStops(copy.extras_);
    std::swap(tag, copy.tag);
    makeDirty();
    copy.makeDirty();
}

} // namespace tv
