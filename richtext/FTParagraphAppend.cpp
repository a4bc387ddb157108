// Appending content at the end of a paragraph: items, item lists, another
// paragraph's items, plain text. A run of the last run's style joins it.
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

void FTParagraph::addObject(const fw::Ref<FTObject>& item) {
    if (!item)
        return;
    const auto last = getItemCount() - 1;
    if (isKindOf<FTPicture>(item) && !allowsPictures())
        return;
    invalidateLength();
    const auto run = kindRef<FTStyleRun>(item);
    if (run)
        run->removeLineEndings();
    if (last >= 0 && run) {
        if (const auto lastRun = kindRef<FTStyleRun>(items_[size_t(last)])) {
            if (run->isSameStyle(*lastRun)) {
                lastRun->appendText(run->getText());
                return;
            }
            if (last == 0 && lastRun->getLength() == 0)
                items_.clear();
        }
    }
    addObjectFast(item);
    makeDirty();
    makeSpellingDirty();
}

void FTParagraph::addObjects(const std::vector<fw::Ref<FTObject>>& items) {
    invalidateLength();
    for (const auto& item : items)
        addObject(item);
    makeDirty();
    updatePositions(false);
}

void FTParagraph::addParagraph(const FTParagraph& other) {
    // Copies: the other paragraph keeps its own items, and an item held by
    // two paragraphs would be renumbered and marked by both.
    for (std::int64_t i = 0; i < other.getItemCount(); ++i)
        if (const auto copy = other.getItem(i)->clone().as<FTObject>())
            addObject(copy);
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
    if (const auto style = d ? d->getParagraphStyle(pa.paragraphStyle) : fw::Ref<FTParagraphStyle>())
        run->updateWithStyle(style.get());
    for (const auto& piece : run->splitOnTabs())
        addObject(piece);
}

void FTParagraph::addObject1(const fw::Ref<FTObject>& item) {
    if (item && getItemCount() >= 2 && item->getLength() <= 0 && !isKindOf<FTMarker>(item))
        return;
    addObject(item);
}

} // namespace tv
