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
#include "richtext/items/FTPicture.h"

namespace tv {

namespace {

using FTUtilities::Int;

} // namespace

FTPage::~FTPage() = default;

// The control may be null: the page then gets no document here, and the lookups below treat a
// missing document as an empty one or throw.
fw::Ref<FTPage> FTPage::make(const fw::Ref<FormattedTextInterface>& control) {
    auto page = fw::Ref<FTPage>::make();
    page->setParentControl(control);
    if (control)
        page->setDoc(control->getDoc());
    return page;
}

// --- the slices ----------------------------------------------------------------------------------

std::int64_t FTPage::getParagraphCount() const {
    if (!ranged_)
        return std::int64_t(paragraphs_.size());
    // A range's count of zero or more is fixed; a negative one means the page follows the
    // document, so its count changes as paragraphs come and go.
    if (count_ >= 0)
        return count_;
    const auto d = doc();
    return d ? d->getParagraphCount() : 0;
}

// Describes a slice without making it: the paragraph, its first and last line (both inclusive) and
// the slice object if there is one. In a ranged page `held` may be null while `paragraph` is set,
// so callers test the two apart. An index outside the page, or a paragraph with no lines on it,
// gives an empty answer.
FTPage::SliceAt FTPage::sliceAt(std::int64_t index) const {
    SliceAt at;
    if (index < 0 || index >= getParagraphCount())
        return at;
    if (!ranged_) {
        at.held = paragraphs_[size_t(index)].get();
        at.paragraph = at.held->getParent();
        at.held->getStartAndEndLines(at.first, at.last);
        return at;
    }
    const auto d = doc();
    const auto p = d ? d->getParagraph(first_ + index) : fw::Ref<FTParagraph>();
    if (!p)
        return at;
    // The paragraph's slice on this page: nearly always its only one.
    for (std::int64_t k = 0; k < p->getProxyItemCount(); ++k) {
        const auto span = p->getProxySpan(k);
        if (span.page == absolutePage_) {
            at.paragraph = p;
            at.held = span.held;
            at.first = span.first;
            at.last = span.last;
            break;
        }
    }
    return at;
}

// Unlike sliceAt, this asks the paragraph for the slice object itself, which may have to be made.
// Walks over many slices go through sliceAt and come here just for the slice they return.
fw::Ref<FTParagraphProxy> FTPage::getParagraph(std::int64_t index) const {
    if (index < 0 || index >= getParagraphCount())
        return {};
    if (!ranged_)
        return paragraphs_[size_t(index)];
    const auto d = doc();
    const auto p = d ? d->getParagraph(first_ + index) : fw::Ref<FTParagraph>();
    return p ? p->getProxyOnPage(absolutePage_) : fw::Ref<FTParagraphProxy>();
}

// A bare pointer that keeps nothing alive, null for a slice not made yet as well as for a bad
// index.
FTParagraphProxy* FTPage::heldParagraph(std::int64_t index) const {
    return sliceAt(index).held;
}

bool FTPage::hasParagraphAt(std::int64_t index, const FTParagraphProxy& slice) const {
    return heldParagraph(index) == &slice;
}

// Turns a paragraph's index in the document into its slice index here, or -1. With first_ 10 and
// five paragraphs, paragraph 12 gives 2 and paragraph 15 gives -1. A listed page answers -1 too,
// as its slices follow no range.
std::int64_t FTPage::rangeIndex(const FTParagraph& paragraph) const {
    const auto i = paragraph.getAbsoluteIndex() - first_;
    return ranged_ && i >= 0 && i < getParagraphCount() ? i : -1;
}

bool FTPage::holdsLine(const FTParagraph& paragraph, std::int64_t line) const {
    const auto holds = [&](const SliceAt& at) {
        return at.paragraph && at.paragraph->getId() == paragraph.getId() && at.first <= line && line <= at.last;
    };
    // A paragraph outside the range comes through as index -1, for which sliceAt gives an empty
    // slice that holds no line.
    if (ranged_)
        return holds(sliceAt(rangeIndex(paragraph)));
    for (std::int64_t i = 0; i < getParagraphCount(); ++i)
        if (holds(sliceAt(i)))
            return true;
    return false;
}

// Turns the page into a range over the document's paragraphs, dropping the listed slices. A
// negative first is taken as 0; the count is kept as given, since a negative one has its own
// meaning in getParagraphCount.
void FTPage::holdParagraphs(std::int64_t first, std::int64_t count) {
    paragraphs_ = {};
    ranged_ = true;
    first_ = std::max<std::int64_t>(first, 0);
    count_ = count;
}

// Takes a paragraph index of the document, not of the page. Zero is also the answer for a listed
// page or a paragraph outside the range, so it does not prove that the paragraph stands at the
// top.
double FTPage::sliceTopOf(std::int64_t paragraphIndex) const {
    const auto i = paragraphIndex - first_;
    return ranged_ && i >= 0 && i < getParagraphCount() ? sliceTop(i) : 0;
}

void FTPage::clear() {
    paragraphs_.clear();
    listSlices();
}

void FTPage::reserveProxies(std::size_t count) {
    listSlices();
    paragraphs_.reserve(count);
}

void FTPage::addParagraph(const fw::Ref<FTParagraph>& paragraph, double composePosition) {
    if (!paragraph)
        throw fw::NilObjectException(QStringLiteral("No paragraph for the page"));
    listSlices();
    paragraphs_.push_back(FTParagraphProxy::make(parentControl(), paragraph, absolutePage_, 0,
                                                 paragraph->getLineCount() - 1, composePosition));
}

void FTPage::addProxy(const fw::Ref<FTParagraphProxy>& slice) {
    if (!slice)
        return;
    listSlices();
    paragraphs_.push_back(slice);
    slice->setPage(*this);
}

// Refills a page in order while keeping what has not changed. With slices A, B, C, putting B at 1
// leaves all three; putting X at 1 cuts B and C and gives A, X. A kept tail may be out of date, so
// whoever refills the page ends with keepProxies.
void FTPage::putProxy(std::size_t index, const fw::Ref<FTParagraphProxy>& slice) {
    if (!slice)
        return;
    listSlices();
    if (index < paragraphs_.size() && paragraphs_[index] == slice) {
        slice->setPage(*this);
        return;
    }
    keepProxies(index);
    addProxy(slice);
}

// Cuts the list to its first slices; a count at or beyond its size changes nothing. The slices cut
// are released by the page but not cleared, as removeParagraph does.
void FTPage::keepProxies(std::size_t count) {
    listSlices();
    if (count < paragraphs_.size())
        paragraphs_.erase(paragraphs_.begin() + std::ptrdiff_t(count), paragraphs_.end());
}

void FTPage::removeParagraph(std::int64_t index) {
    if (index < 0 || index >= getParagraphCount())
        throw fw::OutOfBoundsException(QStringLiteral("No slice %1 on the page").arg(index));
    // This reference keeps the slice alive through its clear, which may drop the one in the list.
    const auto slice = getParagraph(index);
    if (!slice)
        return;
    slice->clear();
    // The clear took it off already when it names this page.
    const auto it = std::find(paragraphs_.begin(), paragraphs_.end(), slice);
    // Looked up again by identity, because after the clear the index may name the slice that
    // followed.
    if (it != paragraphs_.end())
        paragraphs_.erase(it);
}

// Searches the listed slices alone, and an unknown id is no error.
void FTPage::removeProxy(std::int64_t id) {
    const auto it = std::find_if(paragraphs_.begin(), paragraphs_.end(),
                                 [id](const auto& p) { return p->getProxyId() == id; });
    if (it != paragraphs_.end())
        paragraphs_.erase(it);
}

void FTPage::audit() {
    // The long page's slices not made yet are their paragraphs' lines, which
    // those check.
    for (std::int64_t i = 0; i < getParagraphCount(); ++i)
        if (const auto slice = heldParagraph(i))
            slice->audit();
}

// --- the block table ---------------------------------------------------------------------------

double FTPage::displayScale() const {
    const auto c = parentControl();
    return c ? c->getDisplayScale() : 1;
}

double FTPage::topOffset() const {
    const auto d = doc();
    return FTUtilities::getScaledLength(d ? d->getTopMargin() : 0, displayScale(), 72);
}

// An empty slice has no height, so a paragraph that gives no lines to this page takes no room in
// the sums.
double FTPage::heightOf(const SliceAt& slice, bool applyBeforeSpace, double scale) {
    return slice.paragraph
               ? FTParagraphProxy::linesHeight(*slice.paragraph, applyBeforeSpace, slice.first, slice.last, scale)
               : 0;
}

// The first slice's space before counts only when asked for; that of the later ones counts
// regardless.
double FTPage::proxyHeight(std::size_t index, bool beforeSpaceForFirst) const {
    return heightOf(sliceAt(std::int64_t(index)), index > 0 || beforeSpaceForFirst, displayScale());
}

// Fills the table that lets the lookups skip whole blocks. Entry k holds the height of block k -
// 1, and entry 0 is zero. Were kBlock 10, 25 slices would give three entries: 0, the height of
// slices 0 to 9 and that of 10 to 19. The last block's height is in no entry, just in the returned
// sum, which leaves out the top margin. Heights changed later make the table stale until this runs
// again.
double FTPage::computePositions() {
    const auto count = getParagraphCount();
    const auto u = count - 1;
    positions_.assign(size_t(std::max<std::int64_t>(Int(double(u) / kBlock), 0) + 1), 0);
    const double ds = displayScale();
    const double top = topOffset();
    double sum = 0, block = 0;
    std::size_t k = 0;
    for (std::int64_t j = 0; j < count; ++j) {
        if (j % kBlock == 0) {
            positions_[k++] = Int(block);
            block = 0;
        }
        // Only the slices made hold a place; the others are placed by the
        // table when they are made.
        const auto at = sliceAt(j);
        // Placed before its own height is added, so that the sum is still that of the slices above
        // it.
        if (at.held)
            at.held->setYPosition(top + sum);
        const double h = heightOf(at, j > 0, ds);
        sum += h;
        block += h;
    }
    return sum;
}

// The height of the slices above the index, without the top margin. Were kBlock 10, index 23 would
// add entries 1 and 2 for slices 0 to 19, then measure slices 20, 21 and 22.
double FTPage::sliceOffset(std::int64_t index) const {
    // The heights are whole pixels, so the table's sums are the sums of
    // the heights themselves, as computePositions added them.
    double sum = 0;
    std::int64_t from = 0;
    const auto s = Int(double(index) / kBlock);
    // With no table entry for the block, the sum starts at slice 0 and measures each one: slower,
    // but the same answer.
    if (s >= 0 && s < std::int64_t(positions_.size())) {
        for (std::int64_t i = 1; i <= s; ++i)
            sum += double(positions_[size_t(i)]);
        from = s * kBlock;
    }
    for (auto j = from; j < index && j < getParagraphCount(); ++j)
        sum += proxyHeight(size_t(j), false);
    return sum;
}

// Finds the block y falls in, and the height above that block. With entries 0, 300, 200, a y of
// 350 gives block 1 and a slotTop of 300. A y past the table gives the last block, and an empty
// table gives block 0 at 0.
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
    const auto count = getParagraphCount();
    for (auto i = s * kBlock; i < count; ++i) {
        // The slice before the first one that starts at or below y. With heights of 100, both 150
        // and 200 give slice 1: a y exactly on a boundary belongs to the slice above it, even
        // where that slice ends the block before.
        if (pos >= double(y))
            return std::max<std::int64_t>(i - 1, 0);
        pos += proxyHeight(size_t(i), true);
    }
    return std::max<std::int64_t>(count - 1, 0);
}

// Sums as sliceOffset does, but throws where that one falls back or stops short. An index equal to
// the slice count passes if the table has its block, giving the bottom of the last slice.
std::int64_t FTPage::findParagraphPosition(std::int64_t index) const {
    const auto s = Int(double(index) / kBlock);
    if (s < 0 || s >= std::int64_t(positions_.size()))
        throw fw::OutOfBoundsException(QStringLiteral("No block for slice %1").arg(index));
    double sum = 0;
    for (std::int64_t i = 1; i <= s; ++i)
        sum += double(positions_[size_t(i)]);
    const auto count = getParagraphCount();
    for (auto j = s * kBlock + 1; j <= index; ++j) {
        if (j - 1 >= count)
            throw fw::OutOfBoundsException(QStringLiteral("No slice %1 on the page").arg(j - 1));
        sum += proxyHeight(size_t(j - 1), false);
    }
    return Int(sum);
}

// --- hit tests -----------------------------------------------------------------------------------

bool FTPage::isPointBefore(const SliceAt& slice, double top, std::int64_t y) {
    // A made slice knows its own position, so `top` matters just for one not made; the two tests
    // below split the same way.
    return slice.held ? slice.held->isPointBeforeParagraph(y) : top > double(y);
}

bool FTPage::isPointAfter(const SliceAt& slice, double top, bool applyBeforeSpace, std::int64_t y) const {
    if (slice.held)
        return slice.held->isPointAfterParagraph(applyBeforeSpace, y);
    return slice.paragraph && FTParagraphProxy::isPointAfterLines(*slice.paragraph, slice.first, slice.last, top,
                                                                  applyBeforeSpace, y, displayScale());
}

bool FTPage::hits(const SliceAt& slice, double top, bool applyBeforeSpace, std::int64_t x, std::int64_t y,
                  bool verticalOnly, double scale) {
    if (slice.held)
        return slice.held->isPointInParagraph(applyBeforeSpace, x, y, verticalOnly, scale);
    return slice.paragraph && FTParagraphProxy::isPointInLines(*slice.paragraph, slice.first, slice.last, top, 0,
                                                               applyBeforeSpace, x, y, verticalOnly, scale);
}

// Tries the recorded visible range first, then walks up from its start if the point lies above, or
// down from its end if it lies after. In page view, or without a control, the range is the whole
// page.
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
    // The long page's slices not made yet stand where the heights above
    // them put them: the walks below keep that place as they go, and make
    // only the slice they hit.
    const double top = ranged_ ? topOffset() : 0;
    double offset = ranged_ ? sliceOffset(first) : 0;
    // Zero on a listed page: its slices carry their own positions, so the offsets need no
    // measuring.
    const auto height = [&](std::int64_t i) { return ranged_ ? proxyHeight(size_t(i), false) : 0; };
    const auto hitAt = [&](std::int64_t i, double at) {
        return hits(sliceAt(i), top + at, i > 0, x, y, verticalOnly, scale);
    };
    double below = offset;
    // The step adds the height of the slice just tested, so `below` is the top of slice i at each
    // test. If slice 3 stands at 300 and is 40 high, slice 4 is tested at 340. After a full walk
    // it is the top of slice end + 1, where the downward walk starts.
    for (auto i = first; i <= end; ++i, below += height(i - 1))
        if (hitAt(i, below))
            return getParagraph(i);
    if (isPointBefore(sliceAt(first), top + offset, y)) {
        for (auto i = first - 1; i >= 0; --i) {
            // The height comes off before the test, as the offset has to be the top of slice i,
            // not its bottom.
            offset -= height(i);
            if (hitAt(i, offset))
                return getParagraph(i);
        }
        return {};
    }
    const double endOffset = end >= first ? below - height(end) : ranged_ ? sliceOffset(end) : 0;
    if (end >= 0 && isPointAfter(sliceAt(end), top + endOffset, true, y)) {
        for (auto i = end + 1; i <= last; ++i, below += height(i - 1))
            if (hitAt(i, below))
                return getParagraph(i);
    }
    return {};
}

bool FTPage::isPointAfterParagraphs(std::int64_t y) const {
    const auto count = getParagraphCount();
    if (count == 0)
        return false;
    const auto at = sliceAt(count - 1);
    // The place is worked out just for a last slice not made yet. Its space before counts unless
    // it is the page's only slice.
    return isPointAfter(at, at.held || !ranged_ ? 0 : sliceTop(count - 1), count > 1, y);
}

// False for an empty page, as in isPointAfterParagraphs, so false from both does not mean that a
// slice was hit.
bool FTPage::isPointBeforeParagraphs(std::int64_t y) const {
    return getParagraphCount() > 0 && isPointBefore(sliceAt(0), topOffset(), y);
}

bool FTPage::containsPicture(const FTPicture& picture) const {
    if (ranged_) {
        // Only the slice of the picture's own paragraph can hold it.
        const auto host = picture.getParagraph();
        const auto i = host ? rangeIndex(*host) : -1;
        // The index alone is not enough: the slice there must be of the very same paragraph, and
        // sliceAt leaves the paragraph empty when none of its lines are on this page.
        if (i < 0 || sliceAt(i).paragraph != host)
            return false;
        const auto slice = getParagraph(i);
        return slice && slice->containsPicture(picture);
    }
    return std::any_of(paragraphs_.begin(), paragraphs_.end(),
                       [&](const auto& p) { return p->containsPicture(picture); });
}

bool FTPage::findPictureCoordinates(const FTPicture& picture, std::int64_t& x, std::int64_t& y) const {
    if (ranged_) {
        // A true answer on a ranged page means the picture has a paragraph within the range, which
        // is what lets the next line use both unchecked.
        if (containsPicture(picture))
            return getParagraph(rangeIndex(*picture.getParagraph()))->findPictureCoordinates(picture, x, y);
    } else {
        for (const auto& p : paragraphs_)
            if (p->containsPicture(picture))
                return p->findPictureCoordinates(picture, x, y);
    }
    x = 0, y = 0;
    return false;
}

// --- lines and offsets ---------------------------------------------------------------------------

std::int64_t FTPage::getFirstLineId() const {
    const auto at = sliceAt(0);
    if (!at.paragraph || at.paragraph->getLineCount() < 1)
        return -1;
    const auto line = at.paragraph->getLine(at.first);
    return line ? line->getId() : -1;
}

// Compares paragraphs by identity, where holdsLine compares their ids. A line the paragraph does
// not have is refused before the page is looked at.
bool FTPage::startsWithLine(const FTParagraph& paragraph, std::int64_t line) const {
    if (getParagraphCount() == 0 || line < 0 || line >= paragraph.getLineCount())
        return false;
    const auto first = sliceAt(0);
    return first.paragraph.get() == &paragraph && first.first == line;
}

std::int64_t FTPage::getPageLineCount() const {
    std::int64_t n = 0;
    for (std::int64_t i = 0; i < getParagraphCount(); ++i) {
        const auto at = sliceAt(i);
        n += at.last - at.first + 1;
    }
    return n;
}

fw::Ref<FTInsertionOffset> FTPage::getBeginOffset() const {
    if (getParagraphCount() == 0)
        throw fw::OutOfBoundsException(QStringLiteral("The page has no slice"));
    const auto slice = sliceAt(0);
    const auto& p = slice.paragraph;
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The page's slice has no paragraph"));
    const auto offset = p->getLineLength(0, slice.first - 1);
    return FTInsertionOffset::make(doc(), p->getAbsoluteIndex(), offset, false);
}

fw::Ref<FTInsertionOffset> FTPage::getEndOffset() const {
    if (getParagraphCount() == 0)
        throw fw::OutOfBoundsException(QStringLiteral("The page has no slice"));
    const auto slice = sliceAt(getParagraphCount() - 1);
    const auto& p = slice.paragraph;
    if (!p)
        throw fw::NilObjectException(QStringLiteral("The page's slice has no paragraph"));
    auto offset = p->getLineLength(0, slice.last);
    if (slice.last < p->getLineCount() - 1)
        --offset;
    return FTInsertionOffset::make(doc(), p->getAbsoluteIndex(), offset, false);
}

// Moves to the page's start when toBegin is set, in spite of the name. A page without slices
// throws from the offset lookup.
void FTPage::setInsertionPointToEnd(bool toBegin) {
    const auto d = doc();
    if (!d)
        throw fw::NilObjectException(QStringLiteral("The page has no document"));
    const auto at = toBegin ? getBeginOffset() : getEndOffset();
    d->setInsertionPoint(at.get(), true);
}

// Dirties whole paragraphs, including lines that stand on other pages, and makes no slices on the
// way.
void FTPage::markAllParagraphsDirty() {
    for (std::int64_t i = 0; i < getParagraphCount(); ++i)
        if (const auto p = sliceAt(i).paragraph)
            p->makeDirty();
}

void FTPage::markVisibleNormalModeParagraphsDirty() {
    // The recorded range may reach past the slices there are, so it is clipped here, where
    // findParagraph gives up instead. On an empty page the last index is at most -1 and the loop
    // does not run.
    const auto last = std::min(endParagraphNormalMode, getParagraphCount() - 1);
    for (auto i = std::max<std::int64_t>(startParagraphNormalMode, 0); i <= last; ++i)
        if (const auto p = sliceAt(i).paragraph)
            p->makeDirty();
}

} // namespace tv
