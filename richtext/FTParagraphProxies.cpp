// The page slices of a paragraph: the slice record, and the paragraph's list
// of its slices.
#include <algorithm>
#include <utility>

#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTPage.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

namespace {

// The first slice with the id leaves the list; the paragraph and the page
// keep their slices alike.
template <class Slices>
void eraseFirstWithId(Slices& slices, std::int64_t id) {
    // Only one entry goes, and an id that is not in the list changes nothing, so a second removal
    // has no effect.
    const auto it =
        std::find_if(slices.begin(), slices.end(), [id](const auto& p) { return p->getProxyId() == id; });
    if (it != slices.end())
        slices.erase(it);
}

} // namespace

// Builds the slice but enters it in no list: that is left to the caller. Its y position stays 0
// until setYPosition is called.
fw::Ref<FTParagraphProxy> FTParagraphProxy::make(const fw::Ref<FormattedTextInterface>& control,
                                                 const fw::Ref<FTParagraph>& paragraph, std::int64_t page,
                                                 std::int64_t lineStart, std::int64_t lineEnd,
                                                 double composePosition) {
    auto slice = fw::Ref<FTParagraphProxy>::make();
    slice->setParentControl(control);
    if (control)
        slice->setDoc(control->getDoc());
    slice->paragraph_ = paragraph;
    if (page >= 0)
        slice->pageNumber = held(page);
    slice->setLines(lineStart, lineEnd);
    slice->composePosition_ = composePosition;
    slice->id_ = held(FTUtilities::getNewID());
    return slice;
}

std::int64_t FTParagraphProxy::getParentId() const {
    const auto p = getParent();
    return p ? p->getId() : 0;
}

// Copies the number and keeps no link to the page, so the slice does not follow if the page's
// number changes later.
void FTParagraphProxy::setPage(const FTPage& page) {
    pageNumber = held(page.getAbsolutePage());
}

// Leaves both lists by id, and drops the parent last because getParent is still needed to reach
// the paragraph's list.
void FTParagraphProxy::clear() {
    // Held while it leaves the lists, which may hold its last references.
    const auto self = sharedAs<FTParagraphProxy>();
    if (const auto p = getParent())
        p->removeProxy(id_);
    // The page is looked up by number, so pageNumber must still name the page that lists this
    // slice; change it first and the old page keeps its entry.
    if (const auto d = doc())
        if (const auto page = d->getPage(pageNumber))
            page->removeProxy(id_);
    paragraph_ = {};
}

void FTParagraphProxy::place(const fw::Ref<FTParagraph>& paragraph, std::int64_t page, double composePosition) {
    paragraph_ = paragraph;
    moveTo(page, composePosition);
}

// Marks the drawn record as out of date through its height alone, and only if there is one, so
// moving a slice that was never drawn allocates nothing.
void FTParagraphProxy::moveTo(std::int64_t page, double composePosition) {
    pageNumber = held(std::max<std::int64_t>(page, 0));
    composePosition_ = composePosition;
    if (drawn_)
        drawn_->height = -1;
}

// Looks through this slice's lines only: a picture of the same paragraph that lies on another page
// answers false.
bool FTParagraphProxy::containsPicture(const FTPicture& picture) const {
    const auto p = getParent();
    if (!p)
        return false;
    for (auto i = firstLine_; i <= lastLine_; ++i)
        if (const auto line = p->getLine(i); line && line->containsPicture(picture))
            return true;
    return false;
}

bool FTParagraphProxy::isFirstParagraphOnPage() const {
    const auto d = doc();
    const auto page = d ? d->getPage(pageNumber) : fw::Ref<FTPage>();
    return page && page->hasParagraphAt(0, *this);
}

bool FTParagraphProxy::isLastParagraphOnPage() const {
    const auto d = doc();
    const auto page = d ? d->getPage(pageNumber) : fw::Ref<FTPage>();
    return page && page->hasParagraphAt(page->getParagraphCount() - 1, *this);
}

// --- the paragraph's slices ---------------------------------------------------------------

const SmallVector<fw::Ref<FTParagraphProxy>>& FTParagraph::proxies() const {
    // Making the slice changes what the paragraph holds, not what it is:
    // every reader, a const one too, sees the slice the layout gave it.
    if (owesWholeSlice()) {
        auto& self = const_cast<FTParagraph&>(*this);
        auto slice = FTParagraphProxy::make(parentControl(), self.sharedAs<FTParagraph>(), wholePage_, 0,
                                            getLineCount() - 1, wholePosition_);
        // Placed where the page's table puts it, as the layout placed the
        // slices it made.
        const auto d = doc();
        if (const auto page = d ? d->getPage(wholePage_) : fw::Ref<FTPage>())
            slice->setYPosition(page->sliceTopOf(index_));
        // Ends the debt as the slice enters the list. The page number must be read before this,
        // and without the reset a later call would make a second slice.
        self.wholePage_ = -1;
        self.ownProxies().push_back(std::move(slice));
    }
    return madeProxies();
}

// Reads the list without making an owed slice, so callers that must count that one ask
// owesWholeSlice first. The shared empty list stands in while nothing is allocated.
const FTParagraph::Slices& FTParagraph::madeProxies() const {
    static const Slices none;
    return proxies_ ? *proxies_ : none;
}

// Allocates the list at the first slice; removeProxy frees it again with the last one.
FTParagraph::Slices& FTParagraph::ownProxies() {
    if (!proxies_)
        proxies_ = std::make_unique<Slices>();
    return *proxies_;
}

fw::Ref<FTParagraphProxy> FTParagraph::getProxyItem(std::int64_t index) const {
    if (index < 0 || index >= getProxyItemCount())
        return {};
    return proxies()[size_t(index)];
}

// Describes a slice without making it: an owed one is index 0 with a null pointer in the last
// field. Otherwise that pointer is not owning and lasts only as long as the slice is held
// elsewhere.
FTParagraph::ProxySpan FTParagraph::getProxySpan(std::int64_t index) const {
    if (owesWholeSlice())
        return index == 0 ? ProxySpan{wholePage_, 0, getLineCount() - 1, wholePosition_, nullptr} : ProxySpan{};
    const auto held = heldProxy(index);
    return held ? ProxySpan{held->getPage(), held->getLineStart(), held->getLineEnd(), held->getComposePosition(), held}
                : ProxySpan{};
}

fw::Ref<FTParagraphProxy> FTParagraph::getProxyOnPage(std::int64_t page) const {
    // The owed slice is made only if its page is the one asked for.
    if (owesWholeSlice())
        return wholePage_ == page ? getProxyItem(0) : fw::Ref<FTParagraphProxy>();
    for (const auto& p : madeProxies())
        if (p->getPage() == page)
            return p;
    return {};
}

void FTParagraph::moveWholeProxy(std::int64_t page, double composePosition) {
    if (const auto held = heldProxy(0)) {
        held->moveTo(page, composePosition);
    } else if (owesWholeSlice()) {
        // The page is kept at 0 or above, as in moveTo, because -1 here stands for no slice owed.
        wholePage_ = FTUtilities::held32(std::max<std::int64_t>(page, 0));
        wholePosition_ = composePosition;
    }
}

// An owed slice cannot match, since it gets its id only when it is made.
fw::Ref<FTParagraphProxy> FTParagraph::getProxyById(std::int64_t id) const {
    for (const auto& p : madeProxies())
        if (p->getProxyId() == id)
            return p;
    return {};
}

FTParagraphProxy* FTParagraph::heldProxy(std::int64_t index) const {
    const auto& made = madeProxies();
    return index >= 0 && index < std::int64_t(made.size()) ? made[size_t(index)].get() : nullptr;
}

// Drops the slices on fromPage and after it; a negative fromPage drops them all. With slices on
// pages 2, 3 and 4, a fromPage of 3 leaves the one on page 2.
void FTParagraph::clearProxies(std::int64_t fromPage) {
    // An owed slice is simply forgotten, as there is no object to take out of any list.
    if (wholePage_ >= fromPage)
        wholePage_ = -1;
    // Also guarantees that proxies_ is set where it is dereferenced below.
    if (madeProxies().empty())
        return;
    // Each clear removes its slice from the real list: all of them go, so
    // the list is taken whole first; else a copy is walked.
    const Slices slices = fromPage < 0 ? std::move(*std::exchange(proxies_, {})) : *proxies_;
    // The local list keeps each slice alive while clear calls back into removeProxy, which edits
    // the paragraph's own list, or finds none when it was taken whole.
    for (const auto& slice : slices)
        if (slice->getAbsolutePage() >= fromPage)
            slice->clear();
}

void FTParagraph::removeProxy(std::int64_t id) {
    if (!proxies_)
        return;
    eraseFirstWithId(*proxies_, id);
    // Freeing the emptied list ends any reference to it that proxies() handed out earlier.
    if (proxies_->empty())
        proxies_.reset();
}

// Appends without sorting or looking for duplicates. Slices have to be added in page order,
// because getFirstProxyPage and getLastProxyPage read the two ends of the list.
void FTParagraph::addProxy(const fw::Ref<FTParagraphProxy>& slice) {
    if (slice)
        ownProxies().push_back(slice);
}

bool FTParagraph::hasPageProxy(std::int64_t page) const {
    if (owesWholeSlice())
        return page == wholePage_;
    const auto& made = madeProxies();
    return std::any_of(made.begin(), made.end(), [page](const auto& p) { return p->getPage() == page; });
}

std::int64_t FTParagraph::getFirstProxyPage() const {
    if (owesWholeSlice())
        return wholePage_;
    return madeProxies().empty() ? -1 : madeProxies().front()->getPage();
}

std::int64_t FTParagraph::getLastProxyPage() const {
    if (owesWholeSlice())
        return wholePage_;
    return madeProxies().empty() ? -1 : madeProxies().back()->getPage();
}

bool FTParagraph::hasLineId(std::int64_t lineId) const {
    if (owesWholeSlice()) {
        const auto line = getLine(0);
        return line && line->getId() == lineId;
    }
    const auto& made = madeProxies();
    return std::any_of(made.begin(), made.end(), [&](const auto& p) {
        const auto line = getLine(p->getLineStart());
        return line && line->getId() == lineId;
    });
}

} // namespace tv
