#include "richtext/FTParagraph.h"

#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FTTabStops.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

FTParagraph::~FTParagraph() = default;

fw::Ref<FTParagraph> FTParagraph::make(const fw::Ref<FormattedTextInterface>& control,
                                       const fw::Ref<FTDocument>& document) {
    auto p = fw::Ref<FTParagraph>::make();
    p->setParentControl(control);
    const auto doc = document ? document : control->getDoc();
    p->setDoc(doc);
    p->id_ = FTUtilities::getNewID();
    p->tabStops_ = fw::Ref<FTTabStops>::make(control, doc);
    return p;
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
    length_ = -1;
    positionsChanged = true;
}

std::int64_t FTParagraph::getLength() const {
    if (length_ < 0) {
        std::int64_t n = 0;
        for (const auto& item : items_)
            n += item->getLength();
        length_ = n;
    }
    return length_;
}

void FTParagraph::makeDirty() {
    length_ = -1;
    positionsChanged = true;
    for (const auto& item : items_)
        item->reset();
    if (const auto d = doc())
        d->markDirty(index_);
}

void FTParagraph::findLine(std::int64_t firstLine, std::int64_t offset, bool bias, std::int64_t& lineIndex,
                           std::int64_t& lineOffset) const {
    lineIndex = 0;
    lineOffset = 0;
    if (lines_.empty())
        return;
    const auto last = getLineCount() - 1;
    for (auto i = std::max<std::int64_t>(firstLine, 0); i <= last; ++i) {
        const auto& line = lines_[size_t(i)];
        const auto start = line->getParagraphOffset() - 1;
        if (offset >= start && offset <= start + line->getLength()) {
            lineOffset = offset - start;
            lineIndex = (bias && offset == start + line->getLength()) ? std::min(i + 1, last) : i;
            return;
        }
    }
    lineIndex = last;
    lineOffset = lines_[size_t(last)]->getLength();
}

fw::Ref<FTLine> FTParagraph::getLine(std::int64_t index) const {
    if (index < 0 || index >= getLineCount())
        return {};
    return lines_[size_t(index)];
}

std::int64_t FTParagraph::getLineLength(std::int64_t fromLine, std::int64_t toLine) const {
    std::int64_t n = 0;
    for (auto i = std::max<std::int64_t>(fromLine, 0); i <= toLine && i < getLineCount(); ++i)
        n += lines_[size_t(i)]->getLength();
    return n;
}

fw::Ref<FTParagraphProxy> FTParagraph::getProxyItem(std::int64_t index) const {
    if (index < 0 || index >= getProxyItemCount())
        return {};
    return proxies_[size_t(index)];
}

fw::Ref<FTParagraphProxy> FTParagraph::getProxyById(std::int64_t id) const {
    for (const auto& p : proxies_)
        if (p->getProxyId() == id)
            return p;
    return {};
}

void FTParagraph::setParent(const fw::Ref<FormattedTextInterface>& control) {
    FTBase::setParent(control);
    for (const auto& item : items_)
        item->setParent(control);
}

} // namespace tv

namespace tv {

// Least form: without composed lines the caret's geometry stays as given;
// the line layout fills it in.
void FTParagraph::getInsertionPoint(std::int64_t firstLine, const FTInsertionPoint& caret, double& x, double& y,
                                    double& height, double& ascent) const {
    (void)firstLine;
    (void)caret;
    (void)x;
    (void)y;
    (void)height;
    (void)ascent;
}

} // namespace tv

namespace tv {

void FTParagraph::copyParagraphStyle(const FTParagraph& source, bool withStyle) {
    const auto style = pa.paragraphStyle;
    pa = source.pa;
    if (!withStyle)
        pa.paragraphStyle = style;
    tabStops_ = source.tabStops_ ? source.tabStops_->cloneList() : fw::Ref<FTTabStops>();
}

} // namespace tv

namespace tv {

fw::Ref<FTParagraph> FTParagraph::cloneParagraph(bool newId) const {
    auto copy = fw::Ref<FTParagraph>::make();
    copy->setParentControl(parentControl());
    copy->setDoc(doc());
    copy->tag = tag;
    copy->pa = pa;
    copy->id_ = newId ? FTUtilities::getNewID() : id_;
    copy->index_ = index_;
    copy->tabStops_ = tabStops_ ? tabStops_->cloneList() : fw::Ref<FTTabStops>();
    for (const auto& item : items_)
        if (const auto c = item->clone().as<FTObject>())
            copy->appendItem(c);
    return copy;
}

} // namespace tv

namespace tv {

// Least form: the empty runs go; merging equal neighbours comes with run
// merging in the line layout.
void FTParagraph::removeEmptyStyleRuns() {
    std::erase_if(items_, [](const fw::Ref<FTObject>& item) {
        const auto run = item.as<FTStyleRun>();
        return run && run->getLength() == 0;
    });
    length_ = -1;
}

} // namespace tv
