// The paragraph's services to its items: adding and splitting them, their
// positions, the background and scale they read, the picture in resize
// mode, and reading and writing their XML elements.
#include <algorithm>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/core/Xml.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTPackedPicture.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "util/WorkProgress.h"

namespace tv {

void FTParagraph::addObjectFast(const fw::Ref<FTObject>& item) {
    appendItem(item);
}

void FTParagraph::insertObject(std::int64_t index, const fw::Ref<FTObject>& item, bool renumber) {
    if (!item || (isKindOf<FTPicture>(item) && !allowsPictures()))
        return;
    placeItem(index, item);
    if (renumber)
        updatePositions(false);
    makeDirty();
    makeSpellingDirty();
}

void FTParagraph::splitItem(std::int64_t index, std::int64_t pos) {
    const auto item = getItem(index);
    if (!item)
        return;
    // Before the first character at the latest: a cut before that cut
    // nothing from either part, and the text stood in both.
    pos = std::max<std::int64_t>(pos, 1);
    auto right = item->clone().as<FTObject>();
    if (!right || right == item)
        return;
    right->setid(FTUtilities::getNewID());
    right->deleteLeft(pos);
    if (!right->isEmpty(true)) {
        item->deleteRight(pos - 1);
        right->setParagraph(sharedAs<FTParagraph>());
        items_.insert(items_.begin() + index + 1, right);
        positionsChanged = true;
    }
    updatePositions(false);
}

void FTParagraph::updatePositions(bool force) {
    if (!force && !positionsChanged)
        return;
    std::int64_t p = 1;
    for (const auto& item : items_) {
        item->setPosition(p);
        p = item->getEndPosition() + 1;
    }
    positionsChanged = false;
    invalidateLength();
}

fw::Color FTParagraph::getBackgroundColor() const {
    const auto d = doc();
    const auto style = d ? d->getParagraphStyle(pa->paragraphStyle) : fw::Ref<FTParagraphStyle>();
    if (style && style->isBackgroundColorDefined() && !hasBackground())
        return style->getBackgroundColor();
    return pa->backgroundColor;
}

void FTParagraph::notifyChangeScale() {
    for (const auto& item : items_)
        item->callScaleChanged();
}

void FTParagraph::deselectResizePictures() {
    for (const auto& item : items_)
        if (const auto p = kindRef<FTPicture>(item); p && p->isResizeMode())
            p->setResizeMode(false);
}

fw::Ref<FTPicture> FTParagraph::hasResizeModePicture() const {
    for (const auto& item : items_)
        if (const auto p = kindRef<FTPicture>(item); p && p->isResizeMode())
            return p;
    return {};
}

void FTParagraph::updateData() {
    const auto c = parentControl();
    if (!c || !c->AllowBackgroundUpdates())
        return;
    for (const auto& item : items_)
        if (const auto p = kindRef<FTPicture>(item))
            p->updateData(false);
}

void FTParagraph::ChangeHyperLinkColor(fw::Color normal, fw::Color rollover, fw::Color visited, fw::Color disabled,
                                       bool ulNormal, bool ulRollover, bool ulVisited, bool ulDisabled) {
    for (const auto& item : items_)
        item->ChangeHyperLinkColor(normal, rollover, visited, disabled, ulNormal, ulRollover, ulVisited, ulDisabled);
    makeDirty();
}

std::vector<fw::Ref<FTObject>> FTParagraph::readXmlItems(const fw::XmlNode& element) {
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The paragraph has no control"));
    std::vector<fw::Ref<FTObject>> items;
    // At most one item a child: room for all of them at once.
    items.reserve(std::size_t(element.childCount()));
    for (fw::XmlNode child = element.firstChild(); child; child = child.nextSibling()) {
        // Text and comments between the items are no items: skipped, so that
        // the items after them still read.
        if (child.type() != fw::XmlElementNode)
            continue;
        // A long paragraph's items take a while: an open under way hears of them.
        WorkProgress::reportWorkingAt(WorkProgress::Stage::Reading, std::int64_t(items.size()));
        const QString name = child.name();
        fw::Ref<FTObject> item;
        try {
            if (fw::sameText(name, QStringLiteral("FTStyleRun")))
                item = fw::Ref<FTStyleRun>::make(c, child, true);
            else if (fw::sameText(name, QStringLiteral("FTTab")))
                item = fw::Ref<FTTab>::make(c, child, true);
            else if (fw::sameText(name, QStringLiteral("FTSoft")))
                item = fw::Ref<FTSoftReturn>::make(c, child, true);
            else if (fw::sameText(name, QStringLiteral("FTPicture")) && FTPackedPicture::isPackedElement(child))
                item = fw::Ref<FTPackedPicture>::make(c, child, true);
            else if (fw::sameText(name, QStringLiteral("FTPicture")))
                item = fw::Ref<FTPicture>::make(c, child, true);
            else if (!(item = c->callXmlObjectCreate(child)))
                c->callUnrecognizedXmlObject(child);
        } catch (const fw::UnsupportedFormatException& e) {
            // The item is refused; the paragraph and the document read on.
            if (const auto d = doc())
                d->readProblems << QStringLiteral("A %1 in paragraph %2 was left out: %3")
                                       .arg(name)
                                       .arg(getAbsoluteIndex() + 1)
                                       .arg(e.message());
            continue;
        }
        if (item)
            items.push_back(item);
    }
    return items;
}

void FTParagraph::getItemsXML(fw::XmlDocument& document, fw::XmlNode& element) const {
    for (const auto& item : items_)
        item->getXML(document, element);
}

} // namespace tv
