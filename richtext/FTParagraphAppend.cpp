// Appending content at the end of a paragraph: items, item lists, another
// paragraph's items, plain text. A run of the last run's style joins it.
#include <algorithm>
#include <utility>

#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

bool FTParagraph::appendObject(const fw::Ref<FTObject>& item) {
    if (!item)
        return false;
    const auto last = getItemCount() - 1;
    if (isKindOf<FTPicture>(item) && !allowsPictures())
        return false;
    invalidateLength();
    const auto run = kindRef<FTStyleRun>(item);
    if (run)
        run->removeLineEndings();
    if (last >= 0 && run) {
        if (const auto lastRun = kindRef<FTStyleRun>(items_[size_t(last)])) {
            if (run->isSameStyle(*lastRun)) {
                lastRun->appendText(run->getText());
                return false;
            }
            if (last == 0 && lastRun->getLength() == 0)
                items_.clear();
        }
    }
    addObjectFast(item);
    return true;
}

bool FTParagraph::appendObjects(const std::vector<fw::Ref<FTObject>>& items) {
    // Marked once for the whole list: marking drops every item's measures,
    // so marking at each item made a paragraph of n items cost n² drops.
    bool placed = false;
    // Room for the list at once (an item split at its tabs takes more, as it
    // comes), still growing by doubling when lists come one after another.
    if (const std::size_t need = items_.size() + items.size(); items_.capacity() < need)
        items_.reserve(std::max(need, 2 * items_.capacity()));
    for (const auto& item : items)
        placed = appendObject(item) || placed;
    if (placed)
        markAppended();
    return placed;
}

void FTParagraph::markAppended() {
    makeDirty();
    makeSpellingDirty();
}

void FTParagraph::addObject(const fw::Ref<FTObject>& item) {
    if (appendObject(item))
        markAppended();
}

void FTParagraph::addObjects(const std::vector<fw::Ref<FTObject>>& items) {
    invalidateLength();
    if (!appendObjects(items))
        makeDirty();
    updatePositions(false);
}

void FTParagraph::addParagraph(const FTParagraph& other) {
    // Copies: the other paragraph keeps its own items, and an item held by
    // two paragraphs would be renumbered and marked by both.
    std::vector<fw::Ref<FTObject>> copies;
    copies.reserve(size_t(std::max<std::int64_t>(other.getItemCount(), 0)));
    for (std::int64_t i = 0; i < other.getItemCount(); ++i)
        if (auto copy = other.getItem(i)->clone().as<FTObject>())
            copies.push_back(std::move(copy));
    appendObjects(copies);
    updatePositions(false);
    makeDirty();
}

void FTParagraph::addText(const QString& text, std::int64_t length) {
    QString t = text;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    // A length given for the text as passed no longer holds once line ends went.
    auto run = fw::Ref<FTStyleRun>::make(parentControl(), t, true, t.size() == text.size() ? length : -1);
    const auto d = doc();
    if (const auto style = d ? d->getParagraphStyle(pa->paragraphStyle) : fw::Ref<FTParagraphStyle>())
        run->updateWithStyle(style.get());
    appendObjects(FTStyleRun::takeSplitOnTabs(std::move(run)));
}

void FTParagraph::addObject1(const fw::Ref<FTObject>& item) {
    if (item && getItemCount() >= 2 && item->getLength() <= 0 && !isKindOf<FTMarker>(item))
        return;
    addObject(item);
}

} // namespace tv
