// A page of the layout: its slice list, the block table of the long page
// outside the page view, and the page's lookups.
#include "richtext/FTPage.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/FTUtilities.h"

namespace tv {

namespace {

using FTUtilities::Int;

} // namespace

FTPage::~FTPage() = default;

fw::Ref<FTPage> FTPage::make(const fw::Ref<FormattedTextInterface>& control) {
    auto page = fw::Ref<FTPage>::make();
    page->setParentControl(control);
    if (control)
        page->setDoc(control->getDoc());
    return page;
}

fw::Ref<FTParagraphProxy> FTPage::getParagraph(std::int64_t index) const {
    if (index < 0 || index >= getParagraphCount())
        return {};
    return paragraphs_[size_t(index)];
}

void FTPage::addParagraph(const fw::Ref<FTParagraph>& paragraph, double composePosition) {
    if (!paragraph)
        throw fw::NilObjectException(QStringLiteral("No paragraph for the page"));
    paragraphs_.push_back(FTParagraphProxy::make(parentControl(), paragraph, absolutePage_, 0,
                                                 paragraph->getLineCount() - 1, composePosition));
}

void FTPage::addProxy(const fw::Ref<FTParagraphProxy>& slice) {
    if (!slice)
        return;
    paragraphs_.push_back(slice);
    slice->setPage(*this);
}

void FTPage::putProxy(std::size_t index, const fw::Ref<FTParagraphProxy>& slice) {
    if (!slice)
        return;
    if (index < paragraphs_.size() && paragraphs_[index] == slice) {
        slice->setPage(*this);
        return;
    }
    keepProxies(index);
    addProxy(slice);
}

void FTPage::keepProxies(std::size_t count) {
    if (count < paragraphs_.size())
        paragraphs_.erase(paragraphs_.begin() + std::ptrdiff_t(count), paragraphs_.end());
}

void FTPage::removeParagraph(std::int64_t index) {
    if (index < 0 || index >= getParagraphCount())
        throw fw::OutOfBoundsException(QStringLiteral("No slice %1 on the page").arg(index));
    const auto slice = paragraphs_[size_t(index)];
    slice->clear();
    // The clear took it off already when it names this page.
    const auto it = std::find(paragraphs_.begin(), paragraphs_.end(), slice);
    if (it != paragraphs_.end())
        paragraphs_.erase(it);
}

void FTPage::removeProxy(std::int64_t id) {
    const auto it = std::find_if(paragraphs_.begin(), paragraphs_.end(),
                                 [id](const auto& p) { return p->getProxyId() == id; });
    if (it != paragraphs_.end())
        paragraphs_.erase(it);
}

void FTPage::audit() {
    for (const auto& p : paragraphs_)
        p->audit();
}

// --- the block table ---------------------------------------------------------------------------

double FTPage::displayScale() const {
    const auto c = parentControl();
    return c ? c->getDisplayScale() : 1;
}

double FTPage::proxyHeight(std::size_t index, bool beforeSpaceForFirst) const {
    return paragraphs_[index]->getHeight(index > 0 || beforeSpaceForFirst, displayScale());
}

double FTPage::computePositions() {
    const auto u = getParagraphCount() - 1;
    positions_.assign(size_t(std::max<std::int64_t>(Int(double(u) / kBlock), 0) + 1), 0);
    const auto d = doc();
    const double ds = displayScale();
    const double top = FTUtilities::getScaledLength(d ? d->getTopMargin() : 0, ds, 72);
    double sum = 0, block = 0;
    std::size_t k = 0;
    for (std::size_t j = 0; j < paragraphs_.size(); ++j) {
        if (j % kBlock == 0) {
            positions_[k++] = Int(block);
            block = 0;
        }
        paragraphs_[j]->setYPosition(top + sum);
        const double h = paragraphs_[j]->getHeight(j > 0, ds);
        sum += h;
        block += h;
    }
    return sum;
}

std::int64_t FTPage::findPositionSlot(std::int64_t y, double& slotTop) const {
    slotTop = 0;
    const auto ub = std::int64_t(positions_.size()) - 1;
    for (std::int64_t i = 1; i <= ub; ++i) {
        slotTop += double(positions_[size_t(i)]);
        if (slotTop > double(y)) {
            slotTop -= double(positions_[size_t(i)]);
            return std::max<std::int64_t>(i - 1, 0);
        }
    }
    return std::max<std::int64_t>(ub, 0);
}

std::int64_t FTPage::findParagraphIndex(std::int64_t y) const {
    double pos = 0;
    const auto s = findPositionSlot(y, pos);
    for (auto i = s * kBlock; i < getParagraphCount(); ++i) {
        if (pos >= double(y))
            return std::max<std::int64_t>(i - 1, 0);
        pos += proxyHeight(size_t(i), true);
    }
    return std::max<std::int64_t>(getParagraphCount() - 1, 0);
}

std::int64_t FTPage::findParagraphPosition(std::int64_t index) const {
    const auto s = Int(double(index) / kBlock);
    if (s < 0 || s >= std::int64_t(positions_.size()))
        throw fw::OutOfBoundsException(QStringLiteral("No block for slice %1").arg(index));
    double sum = 0;
    for (std::int64_t i = 1; i <= s; ++i)
        sum += double(positions_[size_t(i)]);
    for (auto j = s * kBlock + 1; j <= index; ++j) {
        if (j - 1 >= getParagraphCount())
            throw fw::OutOfBoundsException(QStringLiteral("No slice %1 on the page").arg(j - 1));
        sum += proxyHeight(size_t(j - 1), false);
    }
    return Int(sum);
}

// --- hit tests -----------------------------------------------------------------------------------

fw::Ref<FTParagraphProxy> FTPage::findParagraph(std::int64_t x, std::int64_t y, double scale,
                                               bool verticalOnly) const {
    const auto c = parentControl();
    const auto last = getParagraphCount() - 1;
    std::int64_t first = 0, end = last;
    if (c && !c->isPageViewMode())
        first = startParagraphNormalMode, end = endParagraphNormalMode;
    // A recorded range past the slices there are (the strip shrank) finds nothing.
    if (last < 0 || first < 0 || first > last || end > last)
        return {};
    const auto hits = [&](std::int64_t i) {
        return paragraphs_[size_t(i)]->isPointInParagraph(i > 0, x, y, verticalOnly, scale);
    };
    for (auto i = first; i <= end; ++i)
        if (hits(i))
            return paragraphs_[size_t(i)];
    if (paragraphs_[size_t(first)]->isPointBeforeParagraph(y)) {
        for (auto i = first - 1; i >= 0; --i)
            if (hits(i))
                return paragraphs_[size_t(i)];
        return {};
    }
    if (end >= 0 && paragraphs_[size_t(end)]->isPointAfterParagraph(true, y)) {
        for (auto i = end + 1; i <= last; ++i)
            if (hits(i))
                return paragraphs_[size_t(i)];
    }
    return {};
}

bool FTPage::isPointAfterParagraphs(std::int64_t y) const {
    if (paragraphs_.empty())
        return false;
    return paragraphs_.back()->isPointAfterParagraph(paragraphs_.size() > 1, y);
}

bool FTPage::isPointBeforeParagraphs(std::int64_t y) const {
    return !paragraphs_.empty() && paragraphs_.front()->isPointBeforeParagraph(y);
}

bool FTPage::containsPicture(const FTPicture& picture) const {
    return std::any_of(paragraphs_.begin(), paragraphs_.end(),
                       [&](const auto& p) { return p->containsPicture(picture); });
}

bool FTPage::findPictureCoordinates(const FTPicture& picture, std::int64_t& x, std::int64_t& y) const {
    for (const auto& p : paragraphs_)
        if (p->containsPicture(picture))
            return p->findPictureCoordinates(picture, x, y);
    x = 0, y = 0;
    return false;
}

// --- lines and offsets ---------------------------------------------------------------------------

std::int64_t FTPage::getFirstLineId() const {
    if (paragraphs_.empty())
        return -1;
    const auto p = paragraphs_.front()->getParent();
    if (!p || p->getLineCount() < 1)
        return -1;
    const auto line = p->getLine(paragraphs_.front()->getLineStart());
    return line ? line->getId() : -1;
}

bool FTPage::startsWithLine(const FTParagraph& paragraph, std::int64_t line) const {
    if (paragraphs_.empty() || line < 0 || line >= paragraph.getLineCount())
        return false;
    const auto& first = *paragraphs_.front();
    return first.getParent().get() == &paragraph && first.getLineStart() == line;
}

std::int64_t FTPage::getPageLineCount() const {
    std::int64_t n = 0;
    for (const auto& p : paragraphs_)
        n += p->getLineCount();
    return n;
}

fw::Ref<FTInsertionOffset> FTPage::getBeginOffset() const {
    if (paragraphs_.empty())
        throw fw::OutOfBoundsException(QStringLiteral("The page has no slice"));
    const auto& slice = paragraphs_.front();
    const auto p = slice->getParent();
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The page's slice has no paragraph"));
    const auto offset = p->getLineLength(0, slice->getLineStart() - 1);
    return FTInsertionOffset::make(doc(), p->getAbsoluteIndex(), offset, false);
}

fw::Ref<FTInsertionOffset> FTPage::getEndOffset() const {
    if (paragraphs_.empty())
        throw fw::OutOfBoundsException(QStringLiteral("The page has no slice"));
    const auto& slice = paragraphs_.back();
    const auto p = slice->getParent();
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The page's slice has no paragraph"));
    auto offset = p->getLineLength(0, slice->getLineEnd());
    if (slice->getLineEnd() < p->getLineCount() - 1)
        --offset;
    return FTInsertionOffset::make(doc(), p->getAbsoluteIndex(), offset, false);
}

void FTPage::setInsertionPointToEnd(bool toBegin) {
    const auto d = doc();
    if (!d)
        throw fw::NilObjectException(QStringLiteral("The page has no document"));
    const auto at = toBegin ? getBeginOffset() : getEndOffset();
    d->setInsertionPoint(at.get(), true);
}

void FTPage::markAllParagraphsDirty() {
    for (const auto& s : paragraphs_)
        if (const auto p = s->getParent())
            p->makeDirty();
}

void FTPage::markVisibleNormalModeParagraphsDirty() {
    const auto last = std::min(endParagraphNormalMode, getParagraphCount() - 1);
    for (auto i = std::max<std::int64_t>(startParagraphNormalMode, 0); i <= last; ++i)
        if (const auto p = paragraphs_[size_t(i)]->getParent())
            p->makeDirty();
}

} // namespace tv
