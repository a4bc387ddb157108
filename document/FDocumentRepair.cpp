// The passes that keep style references consistent: a changed or deleted
// style applied again or dropped across paragraphs and runs, the span of
// paragraphs that use a style, the fragment ids of inserted content mapped
// to the document's, and the fallback style of a run that leaves its own.
#include <algorithm>
#include <functional>
#include <unordered_map>

#include "document/FDocument.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/items/FTStyled.h"

namespace tv {

namespace {

// A tab stop's style id: 0 and -1 both mean none, and are never mapped.
bool hasStopStyle(const FTTabStop& stop) { return stop.getStyle() > 0; }

} // namespace

// Passing -1 for newId applies the same style again after its definition was edited: (5, -1) calls
// setParagraphStyle(5, true) on every paragraph that already carries 5. With a different newId the
// same loop moves those paragraphs over to it.
void FDocument::updateParagraphStyles(std::int64_t oldId, std::int64_t newId) {
    if (newId == -1)
        newId = oldId;
    for (std::int64_t i = 0; i < getParagraphCount(); ++i)
        if (const auto p = getParagraph(i); p->getParagraphStyle() == oldId)
            p->setParagraphStyle(newId, true);
}

void FDocument::updateStyleRunStyles(std::int64_t oldId, std::int64_t newId) {
    if (newId == -1)
        newId = oldId;
    // For newId 0 nothing is looked up and style stays nil; the loop then picks a fallback for
    // each paragraph instead.
    const auto style = newId != 0 ? getCharacterStyle(newId) : fw::Ref<FTCharacterStyle>();
    // Items that drop their style take their paragraph's fallback: one per
    // paragraph style met, not one document scan per item.
    std::unordered_map<std::int64_t, fw::Ref<FTCharacterStyle>> fallbacks;
    for (std::int64_t i = 0; i < getParagraphCount(); ++i) {
        const auto p = getParagraph(i);
        bool changed = false;
        for (const auto& item : p->items()) {
            auto* styled = dynamic_cast<FTStyled*>(item.get());
            if (!styled || styled->getCharacterStyle() != oldId)
                continue;
            // A borrowed pointer: the object is held either by style or by the fallbacks map, and
            // both outlive the loop, so no reference is taken for each item.
            const FTCharacterStyle* apply = style.get();
            if (newId == 0) {
                // operator[] puts a nil reference under a paragraph style met for the first time,
                // and the test below fills it. Three hundred matching items in paragraphs of two
                // styles thus build two fallbacks.
                auto& fallback = fallbacks[p->getParagraphStyle()];
                if (!fallback)
                    fallback = fallbackCharacterStyle(p->getParagraphStyle());
                apply = fallback.get();
            }
            styled->setCharacterStyle(newId);
            styled->updateWithStyle(apply);
            changed = true;
        }
        // Marked once, after all the items are done, and only where one matched, so a paragraph
        // that does not use the style keeps its layout.
        if (changed)
            p->makeDirty();
    }
}

bool FDocument::findSpan(const std::function<bool(FTParagraph&)>& uses, fw::Ref<FTInsertionOffset>& start,
                         fw::Ref<FTInsertionOffset>& end, std::vector<std::int64_t>* users) const {
    // Cleared before the search, so the caller gets an empty list, not stale indexes, when the
    // answer is false.
    if (users)
        users->clear();
    std::int64_t first = -1, last = -1;
    for (std::int64_t i = 0; i < getParagraphCount(); ++i) {
        if (!uses(*getParagraph(i)))
            continue;
        if (first < 0)
            first = i;
        last = i;
        if (users)
            users->push_back(i);
    }
    // The outputs are written only past this point. If paragraphs 2, 5 and 7 match, start is
    // offset 0 of 2, end is the length of 7, and users holds 2, 5, 7. Paragraphs 3, 4 and 6 lie
    // inside the span without being users.
    if (first < 0)
        return false;
    start = FTInsertionOffset::make(doc(), first, 0, false);
    end = FTInsertionOffset::make(doc(), last, getParagraph(last)->getLength(), false);
    return true;
}

bool FDocument::checkParagraphStyles(std::int64_t styleId, fw::Ref<FTInsertionOffset>& start,
                                     fw::Ref<FTInsertionOffset>& end, std::vector<std::int64_t>* users) const {
    return findSpan([&](FTParagraph& p) { return p.getParagraphStyle() == styleId; }, start, end, users);
}

bool FDocument::checkStyleRunStyles(std::int64_t styleId, fw::Ref<FTInsertionOffset>& start,
                                    fw::Ref<FTInsertionOffset>& end, std::vector<std::int64_t>* users) {
    // This predicate changes state as well as answering, which is why the method is not const
    // while checkParagraphStyles is.
    return findSpan(
        [&](FTParagraph& p) {
            const bool uses = std::any_of(p.items().begin(), p.items().end(), [&](const fw::Ref<FTObject>& item) {
                const auto* styled = dynamic_cast<const FTStyled*>(item.get());
                return styled && styled->getCharacterStyle() == styleId;
            });
            // Its stops' leaders and rules may be drawn in the style.
            if (const auto stops = p.getTabStops(); uses && stops)
                stops->clearCached();
            return uses;
        },
        start, end, users);
}

// Must run once for each inserted block, after its paragraphs are placed, since placing them is
// what fills tempParagraphStyles. insertXml clears that list before each block: a style left in it
// would have its stops mapped a second time, with a document id taken for a fragment id.
void FDocument::fixCharacterStyles() {
    for (const auto& style : tempParagraphStyles) {
        const auto stops = style->getTabStops();
        if (!stops)
            continue;
        // LastIndex() is the last valid index, not a count, hence the <= here and in the overload
        // below.
        for (std::int64_t i = 0; i <= stops->LastIndex(); ++i)
            if (const auto stop = (*stops)[i]; hasStopStyle(*stop))
                stop->setStyle(adoptCharacterStyle(stop->getStyle()));
    }
}

void FDocument::fixCharacterStyles(FTParagraph& paragraph, std::int64_t paragraphStyleId, bool tookTabStops) {
    fw::Ref<FTCharacterStyle> fallback;
    for (const auto& item : paragraph.items()) {
        auto* styled = dynamic_cast<FTStyled*>(item.get());
        if (!styled || styled->getCharacterStyle() <= 0)
            continue;
        // The fragment's id has to be read before it is overwritten. If the fragment calls "Em" 7
        // and the document calls it 12, a run carrying 7 leaves with 12 and the look of the
        // document's "Em". An id 9 that the fragment never defines comes back as 0 and leads to
        // the fallback.
        const std::int64_t id = adoptCharacterStyle(styled->getCharacterStyle());
        styled->setCharacterStyle(id);
        if (id != 0) {
            styled->updateWithStyle(getCharacterStyle(id).get());
        } else {
            // Built at the first item that needs it and shared by the rest, which works because
            // all items of the paragraph will sit under the same paragraph style.
            if (!fallback)
                fallback = fallbackCharacterStyle(paragraphStyleId);
            styled->updateWithStyle(fallback.get());
        }
    }
    // prepareFragmentParagraph passes takeAttributes here; without it the stops are left unmapped.
    if (!tookTabStops)
        return;
    if (const auto stops = paragraph.getTabStops())
        for (std::int64_t i = 0; i <= stops->LastIndex(); ++i)
            if (const auto stop = (*stops)[i]; hasStopStyle(*stop))
                stop->setStyle(adoptCharacterStyle(stop->getStyle()));
}

fw::Ref<FTParagraph> FDocument::findParagraph(const FTStyled& item) const {
    // The item knows its paragraph; it counts only while this document
    // holds that paragraph and the paragraph the item.
    const auto p = item.paragraph();
    if (!p)
        return {};
    // The range is tested before getParagraph is called with the index. The identity test after it
    // rejects a paragraph of another document that happens to have the same index.
    const auto index = p->getAbsoluteIndex();
    if (index < 0 || index >= getParagraphCount() || getParagraph(index) != p)
        return {};
    const auto& items = p->items();
    // Compared by address, not by content: an item taken out of its paragraph may still point to
    // it, and a look-alike item must not count as this one.
    const bool held = std::any_of(items.begin(), items.end(),
                                  [&](const fw::Ref<FTObject>& o) { return o.get() == &item; });
    return held ? p : fw::Ref<FTParagraph>();
}

fw::Ref<FTCharacterStyle> FDocument::createUndoCharacterStyle(const FTStyled& item) const {
    const auto p = findParagraph(item);
    // This hands out the document's own default style object, while the other return gives a new
    // style that belongs to no table. A caller must not change the result as if it were always its
    // own copy.
    if (!p)
        return getDefaultParagraphStyle();
    return fallbackCharacterStyle(p->getParagraphStyle());
}

// If the paragraph's style defines only bold and the default style defines a font and size 12, the
// result has that bold, that font and size 12. An attribute that neither defines is not set at
// all.
fw::Ref<FTCharacterStyle> FDocument::fallbackCharacterStyle(std::int64_t paragraphStyleId) const {
    const auto own = getParagraphStyle(paragraphStyleId);
    const auto base = getDefaultParagraphStyle();
    auto style = fw::Ref<FTCharacterStyle>::make(requireControl(), QString());
    // Each attribute from the paragraph's style, else the default's.
    const auto from = [&](bool (FTCharacterStyle::*defined)() const) -> const FTCharacterStyle* {
        // Each attribute is decided on its own through its is...Defined test, so one result can
        // mix values of both styles. The pointer returned is borrowed from own or base and is good
        // only while those two locals live.
        if (own && ((*own).*defined)())
            return own.get();
        if (base && ((*base).*defined)())
            return base.get();
        return nullptr;
    };
    if (const auto* s = from(&FTCharacterStyle::isFontNameDefined))
        style->setFontName(s->getFontName());
    if (const auto* s = from(&FTCharacterStyle::isFontSizeDefined))
        style->setFontSize(s->getFontSize());
    if (const auto* s = from(&FTCharacterStyle::isCharacterSpacingDefined))
        style->setCharacterSpacing(s->getCharacterSpacing());
    if (const auto* s = from(&FTCharacterStyle::isOpacityDefined))
        style->setOpacity(s->getOpacity());
    // The shadow is handed over as the whole source style, where the other setters take a single
    // value.
    if (const auto* s = from(&FTCharacterStyle::isShadowDefined))
        style->setShadow(*s);
    if (const auto* s = from(&FTCharacterStyle::isTextColorDefined))
        style->setTextColor(s->getTextColor());
    if (const auto* s = from(&FTCharacterStyle::isBoldDefined))
        style->setBold(s->getBold());
    if (const auto* s = from(&FTCharacterStyle::isItalicDefined))
        style->setItalic(s->getItalic());
    if (const auto* s = from(&FTCharacterStyle::isUnderlineDefined))
        style->setUnderline(s->getUnderline());
    if (const auto* s = from(&FTCharacterStyle::isStrikeThroughDefined))
        style->setStrikeThrough(s->getStrikeThrough());
    if (const auto* s = from(&FTCharacterStyle::isScriptLevelDefined))
        style->setScriptLevel(s->getScriptLevel());
    if (const auto* s = from(&FTCharacterStyle::isBackgroundColorDefined))
        style->setBackgroundColor(s->getBackgroundColor());
    return style;
}

} // namespace tv
