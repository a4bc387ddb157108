// Item lookup: paragraph offsets and item positions to items and back, and
// the paragraph's pictures.
#include <cmath>

#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tv {

namespace {

// Walks a paragraph's item list to turn offsets, item ids and drawn points into items, and items
// back into offsets. Places inside an item count from 1, and an item covers both its start and its
// end position, the test behind findFromBack and findRunItem. The lookups trust the positions
// stored in the items, so those must be up to date before a call. Several answers are signals
// rather than indexes: -1 or the item count has to be checked for before the list is indexed. The
// last method changes the pictures instead, holding them to the document's margins.
bool covers(const FTObject& item, std::int64_t k) {
    return item.getStartPosition() <= k && k <= item.getEndPosition();
}

} // namespace

// Gives -1 for a paragraph without items and the item count for an offset past the last item's
// end, neither a valid index. An offset before the first item comes out as 0 through findFromBack.
std::int64_t FTParagraph::findItem(std::int64_t offset, bool bias) const {
    if (items_.empty())
        return -1;
    if (items_.back()->getEndPosition() < offset)
        return getItemCount();
    return findFromBack(offset, bias);
}

std::int64_t FTParagraph::findItemReverse(std::int64_t offset, bool bias) const {
    if (items_.empty())
        return -1;
    if (offset < items_.front()->getStartPosition())
        return 0;
    return findFromBack(offset, bias);
}

// The match with the highest index; with bias a zero-length item standing
// at the offset matches too. 0 when nothing matches.
std::int64_t FTParagraph::findFromBack(std::int64_t offset, bool bias) const {
    // Going backwards lets the later of two matches win, as when bias is set and an empty run
    // stands right at the end of a tab.
    for (auto j = getItemCount() - 1; j >= 0; --j) {
        const auto& item = *items_[size_t(j)];
        if (covers(item, offset) || (bias && item.getLength() == 0 && item.getEndPosition() == offset))
            return j;
    }
    return 0;
}

void FTParagraph::findRunItem(std::int64_t offset, std::int64_t& index, std::int64_t& inside) const {
    // An offset below 1 stands before the first position and gets index 0, inside 0, even when the
    // paragraph has no items.
    if (offset < 1) {
        index = inside = 0;
        return;
    }
    for (std::int64_t j = 0; j < getItemCount(); ++j)
        if (const auto& item = *items_[size_t(j)]; covers(item, offset)) {
            index = j;
            inside = offset - item.getStartPosition() + 1;
            return;
        }
    index = inside = -1;
}

void FTParagraph::getIndexOffsetFromPosition(std::int64_t offset, std::int64_t& index, std::int64_t& inside) const {
    index = findItem(offset, false);
    // Catches both signals of findItem, the empty paragraph and the offset past the end, and turns
    // them into one answer of -1 for both values.
    if (index < 0 || index >= getItemCount()) {
        index = inside = -1;
        return;
    }
    inside = offset - items_[size_t(index)]->getStartPosition() + 1;
}

// The reverse of getIndexOffsetFromPosition: inside 3 of an item starting at 4 gives 4 + 3 - 1 =
// 6.
std::int64_t FTParagraph::getPosition(std::int64_t index, std::int64_t inside) const {
    const auto item = getItem(index);
    return item ? item->getStartPosition() + inside - 1 : -1;
}

// Finds the first item, of whatever kind, that ends at or after the offset; the item count means
// they all end before it.
std::int64_t FTParagraph::findPictureItem(std::int64_t offset) const {
    for (std::int64_t j = 0; j < getItemCount(); ++j)
        if (items_[size_t(j)]->getEndPosition() >= offset)
            return j;
    return getItemCount();
}

fw::Ref<FTPicture> FTParagraph::findPictureAtPoint(std::int64_t x, std::int64_t y) const {
    const auto c = parentControl();
    const double scale = c ? c->getDisplayScale() : 1.0;
    for (const auto& item : items_) {
        const auto picture = kindRef<FTPicture>(item);
        if (!picture)
            continue;
        std::int64_t page = 0, left = 0, bottom = 0;
        picture->getLastDrawnCoordinates(page, left, bottom);
        // The recorded y is the picture's bottom edge, so the top lies its scaled height above:
        // bottom 300 and height 120 give 180, and a point at y 200 is 20 down into the picture.
        const auto top = std::int64_t(std::trunc(double(bottom) - picture->getHeight(scale)));
        if (picture->isPointWithin(x - left, y - top))
            return picture;
    }
    return {};
}

std::int64_t FTParagraph::findOffsetOfPicture(const FTPicture& picture) const {
    for (const auto& item : items_)
        if (item.get() == static_cast<const FTObject*>(&picture))
            return item->getStartPosition();
    return -1;
}

bool FTParagraph::isOffsetPicture(std::int64_t offset) const {
    const auto index = findItem(offset, false);
    return isKindOf<FTPicture>(getItem(index));
}

// Compares ids, while findOffsetOfPicture wants the very same object.
bool FTParagraph::containsPicture(const FTPicture& picture) const {
    for (const auto& item : items_)
        if (item->getId() == picture.getId())
            return true;
    return false;
}

std::int64_t FTParagraph::findNextItem(std::int64_t id, std::int64_t& inside) const {
    for (std::int64_t j = 0; j < getItemCount(); ++j) {
        const auto& item = *items_[size_t(j)];
        if (item.getId() != id)
            continue;
        // A place beyond the item's length belongs to the start of the next one: length 5 with
        // inside 6 moves on to inside 1, while inside 5 stays. The index returned can then equal
        // the item count.
        if (item.getLength() < inside) {
            inside = 1;
            return j + 1;
        }
        return j;
    }
    return -1;
}

// Answers the tab's width in whole units, not a flag. Empty runs and other items without text are
// stepped over on the way back, but a run with text in between ends the search with 0.
std::int64_t FTParagraph::isPreviousItemTab(std::int64_t index) const {
    const auto c = parentControl();
    const double scale = c ? c->getDisplayScale() : 1.0;
    for (auto j = std::min(index, getItemCount()) - 1; j >= 0; --j) {
        const auto& item = items_[size_t(j)];
        if (const auto run = kindRef<FTStyleRun>(item); run && run->getLength() > 0)
            return 0;
        if (isKindOf<FTTab>(item))
            return std::int64_t(std::trunc(item->getWidth(scale, 0)));
    }
    return 0;
}

void FTParagraph::checkPictureSizes() {
    const auto d = doc();
    if (!d)
        return;
    const auto maxW = std::int64_t(std::trunc(FTUtilities::getScaledLength(d->getMarginWidth(), 1.0, 72.0)));
    const auto maxH = std::int64_t(std::trunc(FTUtilities::getScaledLength(d->getMarginHeight(), 1.0, 72.0)));
    for (const auto& item : items_) {
        const auto picture = kindRef<FTPicture>(item);
        if (!picture)
            continue;
        std::int64_t w = 0, h = 0;
        picture->getCurrentSize(w, h);
        // One side over its limit is enough; a picture exactly as large as the margins allow is
        // left alone.
        if (maxW < w || maxH < h) {
            picture->checkDimensions(w, h, maxW, maxH, true);
            picture->setPictureSize(w, h);
        }
    }
}

} // namespace tv
