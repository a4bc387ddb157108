// Character formatting of a whole paragraph or of a range of it. A range
// form first cuts the runs at the range's ends (setupChange), so that the
// range is made of whole items, then changes those items only.
#include "richtext/FTParagraph.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTStyled.h"

namespace tv {

// Turns a range of positions, both ends included and the first character being 1, into the item
// indexes first to last, also inclusive. Runs are cut where the range begins or ends inside them.
// Returns false when there is nothing to change, and then no run is cut and first and last are not
// to be used. Cutting adds items, so indexes taken before the call may be stale after it.
bool FTParagraph::setupChange(std::int64_t start, std::int64_t end, std::int64_t& first, std::int64_t& last) {
    updatePositions(false);
    const auto length = getLength();
    // An empty paragraph still answers true with item 0, so a format chosen before typing reaches
    // its empty run.
    if (length <= 0) {
        first = last = 0;
        makeDirty();
        return true;
    }
    start = std::max<std::int64_t>(start, 0);
    end = std::min(end, length);
    // The test follows the clamping, so a range that starts beyond the paragraph's end is refused
    // here: in a length of 10, 12 to 15 becomes 12 to 10.
    if ((start == 0 && end == 0) || end < start || end < 0)
        return false;
    std::int64_t fi = 0, fo = 0, li = 0, lo = 0;
    findRunItem(start, fi, fo);
    findRunItem(end, li, lo);
    if (fi < 0 || li < 0)
        return false;
    const auto isRun = [this](std::int64_t i) { return bool(items_[size_t(i)].as<FTStyleRun>()); };
    if (fi == li) {
        const auto n = items_[size_t(fi)]->getLength();
        // Position 0 can give an offset of 0 inside the item, which is read as its first
        // character.
        const auto s = std::max<std::int64_t>(fo, 1);
        // A run the range covers whole is left uncut: with 5 characters and a range of 1 to 5, 5 -
        // 1 + 1 equals its length. Items other than runs cannot be cut and are taken whole.
        if (isRun(fi) && n > 0 && n != lo - s + 1) {
            // The tail is cut first, while lo still counts from the run's start. For characters 4
            // to 6 of a run of 10, the cut before 7 leaves 6 and 4 characters, and the cut before
            // 4 then leaves 3, 3 and 4. The middle piece, at fi + 1, is the range.
            splitItem(fi, lo + 1);
            splitItem(fi, s);
            first = last = fi + 1;
        } else {
            first = last = fi;
        }
    } else {
        // The end is cut before the start, since a cut at fi would move the item at li. The
        // covered part keeps the index li and the rest goes behind it.
        if (isRun(li) && lo < items_[size_t(li)]->getLength())
            splitItem(li, lo + 1);
        last = li;
        // Cutting the first run puts one more item in front of the range, so both indexes move up
        // by one. With items 0 to 2, a range from character 4 of item 0 to character 2 of a longer
        // item 2 ends as items 1 to 3. A later run entered at its first character is covered from
        // its start and needs no cut.
        if (isRun(fi) && ((fi == 0 && fo > 0) || (fi > 0 && fo > 1))) {
            splitItem(fi, fo);
            first = fi + 1;
            last = li + 1;
        } else {
            first = fi;
        }
    }
    // Marked here so that changeRange and changeToTitleCase need not do it themselves. A refused
    // range leaves the paragraph unmarked.
    makeDirty();
    return true;
}

// Kind decides which items are touched, and items that are not of that kind are passed over. The
// paragraph is marked dirty even when no item matched.
template <class Kind, class Change>
void FTParagraph::changeAll(Change change) {
    for (const auto& item : items_)
        if (const auto k = item.as<Kind>())
            change(*k);
    makeDirty();
}

// The range form of changeAll. The callback sees whole items only, because setupChange has already
// cut the runs, so a change never spills over the range's ends within a run. The check against the
// item count also covers the 0 to 0 answer for an empty paragraph.
template <class Kind, class Change>
void FTParagraph::changeRange(std::int64_t start, std::int64_t end, Change change) {
    std::int64_t first = 0, last = 0;
    if (!setupChange(start, end, first, last))
        return;
    for (auto i = first; i <= last && i < getItemCount(); ++i)
        if (const auto k = items_[size_t(i)].as<Kind>())
            change(*k);
}

namespace {

// What the background forms that take no colour hand to the items.
const fw::Color kNoColor = fw::Color::fromValue(0xFFFFFFFF);

} // namespace

// Background changes go to FTObject, so items that are not text take part as well. The same holds
// for links, marks, opacity, shadows and style codes.
void FTParagraph::changeBackgroundColor() {
    changeAll<FTObject>([](FTObject& o) { o.changeBackgroundColor(kNoColor); });
}
void FTParagraph::changeBackgroundColor(fw::Color c) {
    changeAll<FTObject>([c](FTObject& o) { o.changeBackgroundColor(c); });
}
void FTParagraph::changeBackgroundColor(std::int64_t s, std::int64_t e) {
    changeRange<FTObject>(s, e, [](FTObject& o) { o.changeBackgroundColor(kNoColor); });
}
void FTParagraph::changeBackgroundColor(std::int64_t s, std::int64_t e, fw::Color c) {
    changeRange<FTObject>(s, e, [c](FTObject& o) { o.changeBackgroundColor(c); });
}
// Spacing, character style, colour, font and size go only to items that are FTStyled; others in
// the range stay as they are.
void FTParagraph::changeCharacterSpacing(std::int64_t v) {
    changeAll<FTStyled>([v](FTStyled& o) { o.changeCharacterSpacing(v); });
}
void FTParagraph::changeCharacterSpacing(std::int64_t s, std::int64_t e, std::int64_t v) {
    changeRange<FTStyled>(s, e, [v](FTStyled& o) { o.changeCharacterSpacing(v); });
}
void FTParagraph::changeCharacterStyle(std::int64_t id) {
    changeAll<FTStyled>([id](FTStyled& o) { o.changeCharacterStyle(id); });
}
void FTParagraph::changeCharacterStyle(std::int64_t s, std::int64_t e, std::int64_t id) {
    changeRange<FTStyled>(s, e, [id](FTStyled& o) { o.changeCharacterStyle(id); });
}
void FTParagraph::changeColor(fw::Color c) {
    changeAll<FTStyled>([c](FTStyled& o) { o.changeColor(c); });
}
void FTParagraph::changeColor(std::int64_t s, std::int64_t e, fw::Color c) {
    changeRange<FTStyled>(s, e, [c](FTStyled& o) { o.changeColor(c); });
}
// The callback holds the name by reference, which is enough because every item is changed before
// this returns.
void FTParagraph::changeFont(const QString& name) {
    changeAll<FTStyled>([&name](FTStyled& o) { o.changeFont(name); });
}
void FTParagraph::changeFont(std::int64_t s, std::int64_t e, const QString& name) {
    changeRange<FTStyled>(s, e, [&name](FTStyled& o) { o.changeFont(name); });
}
void FTParagraph::ChangeHyperLink(const QString& link, bool newWindow) {
    changeAll<FTObject>([&](FTObject& o) { o.ChangeHyperLink(link, newWindow); });
}
void FTParagraph::ChangeHyperLink(std::int64_t s, std::int64_t e, const QString& link, bool newWindow) {
    changeRange<FTObject>(s, e, [&](FTObject& o) { o.ChangeHyperLink(link, newWindow); });
}
void FTParagraph::ChangeHyperLinkColor(std::int64_t s, std::int64_t e, fw::Color normal, fw::Color rollover,
                                       fw::Color visited, fw::Color disabled, bool ulNormal, bool ulRollover,
                                       bool ulVisited, bool ulDisabled) {
    changeRange<FTObject>(s, e, [&](FTObject& o) {
        o.ChangeHyperLinkColor(normal, rollover, visited, disabled, ulNormal, ulRollover, ulVisited, ulDisabled);
    });
}
void FTParagraph::changeMark() {
    changeAll<FTObject>([](FTObject& o) { o.changeMark(); });
}
void FTParagraph::changeMark(fw::Color c) {
    changeAll<FTObject>([c](FTObject& o) { o.changeMark(c); });
}
void FTParagraph::changeMark(std::int64_t s, std::int64_t e) {
    changeRange<FTObject>(s, e, [](FTObject& o) { o.changeMark(); });
}
void FTParagraph::changeMark(std::int64_t s, std::int64_t e, fw::Color c) {
    changeRange<FTObject>(s, e, [c](FTObject& o) { o.changeMark(c); });
}
void FTParagraph::ChangeOpacity(double v) {
    changeAll<FTObject>([v](FTObject& o) { o.ChangeOpacity(v); });
}
void FTParagraph::ChangeOpacity(std::int64_t s, std::int64_t e, double v) {
    changeRange<FTObject>(s, e, [v](FTObject& o) { o.ChangeOpacity(v); });
}
void FTParagraph::ChangeShadow(bool has, fw::Color c, double offset, double blur, double transparency, double angle,
                               double size) {
    changeAll<FTObject>([&](FTObject& o) { o.ChangeShadow(has, c, offset, blur, transparency, angle, size); });
}
void FTParagraph::ChangeShadow(std::int64_t s, std::int64_t e, bool has, fw::Color c, double offset, double blur,
                               double transparency, double angle, double size) {
    changeRange<FTObject>(s, e,
                          [&](FTObject& o) { o.ChangeShadow(has, c, offset, blur, transparency, angle, size); });
}
void FTParagraph::changeSize(std::int64_t v) {
    changeAll<FTStyled>([v](FTStyled& o) { o.changeSize(v); });
}
void FTParagraph::changeSize(std::int64_t s, std::int64_t e, std::int64_t v) {
    changeRange<FTStyled>(s, e, [v](FTStyled& o) { o.changeSize(v); });
}
void FTParagraph::changeStyle(std::int64_t code, bool on) {
    changeAll<FTObject>([=](FTObject& o) { o.changeStyle(code, on); });
}
void FTParagraph::changeStyle(std::int64_t s, std::int64_t e, std::int64_t code, bool on) {
    changeRange<FTObject>(s, e, [=](FTObject& o) { o.changeStyle(code, on); });
}
// Case changes concern text, so they reach style runs and nothing else.
void FTParagraph::changeToLowerCase() {
    changeAll<FTStyleRun>([](FTStyleRun& o) { o.changeToLowerCase(); });
}
void FTParagraph::changeToLowerCase(std::int64_t s, std::int64_t e) {
    changeRange<FTStyleRun>(s, e, [](FTStyleRun& o) { o.changeToLowerCase(); });
}
void FTParagraph::changeToUpperCase() {
    changeAll<FTStyleRun>([](FTStyleRun& o) { o.changeToUpperCase(); });
}
void FTParagraph::changeToUpperCase(std::int64_t s, std::int64_t e) {
    changeRange<FTStyleRun>(s, e, [](FTStyleRun& o) { o.changeToUpperCase(); });
}
void FTParagraph::changeToTitleCase() {
    changeAll<FTStyleRun>([](FTStyleRun& o) { o.changeToTitleCase(QString()); });
}
// Does not use changeRange, because the first item of the range needs a context the others do not
// get.
void FTParagraph::changeToTitleCase(std::int64_t s, std::int64_t e) {
    std::int64_t first = 0, last = 0;
    if (!setupChange(s, e, first, last))
        return;
    // The character before the range decides whether its first letter starts a word.
    QString context;
    // Looked up after setupChange, whose cut puts the characters before the range into an item of
    // their own. For a range starting at the w of "rewrite", the item before is "re" and the
    // context is "e". When first is 0 the index is -1, so this goes through getItem and tests the
    // result instead of indexing items_. An item that is not a run, or an empty run, leaves the
    // context empty.
    if (const auto before = getItem(first - 1).as<FTStyleRun>(); before && !before->getText().isEmpty())
        context = before->getText().right(1);
    // Only the first item follows the text before the range; later runs get an empty context, as
    // every run does in the whole-paragraph form.
    for (auto i = first; i <= last && i < getItemCount(); ++i)
        if (const auto run = items_[size_t(i)].as<FTStyleRun>())
            run->changeToTitleCase(i == first ? context : QString());
}
void FTParagraph::makeFontBigger() {
    changeAll<FTStyleRun>([](FTStyleRun& o) { o.makeFontBigger(); });
}
void FTParagraph::makeFontBigger(std::int64_t s, std::int64_t e) {
    changeRange<FTStyleRun>(s, e, [](FTStyleRun& o) { o.makeFontBigger(); });
}
void FTParagraph::makeFontSmaller() {
    changeAll<FTStyleRun>([](FTStyleRun& o) { o.makeFontSmaller(); });
}
void FTParagraph::makeFontSmaller(std::int64_t s, std::int64_t e) {
    changeRange<FTStyleRun>(s, e, [](FTStyleRun& o) { o.makeFontSmaller(); });
}
void FTParagraph::removeHyperlinks() {
    changeAll<FTObject>([](FTObject& o) { o.removeHyperlinks(); });
}
void FTParagraph::removeHyperlinks(std::int64_t s, std::int64_t e) {
    changeRange<FTObject>(s, e, [](FTObject& o) { o.removeHyperlinks(); });
}
void FTParagraph::updateWithStyle(const FTCharacterStyle& style) {
    changeAll<FTStyleRun>([&style](FTStyleRun& o) { o.updateWithStyle(&style); });
}
void FTParagraph::updateWithStyle(std::int64_t s, std::int64_t e, const FTCharacterStyle& style) {
    changeRange<FTStyleRun>(s, e, [&style](FTStyleRun& o) { o.updateWithStyle(&style); });
}

// Taking out a marker can bring the runs on its two sides together, so the paragraph is optimized
// once all markers are gone.
void FTParagraph::removeMarkers() {
    eraseIf(items_, [](const fw::Ref<FTObject>& item) { return bool(item.as<FTMarker>()); });
    optimizeParagraph();
}

// Gives target the style of the run at the position. If another kind of item stands there, target
// is left untouched and is not reset.
void FTParagraph::copyStyleAtOffset(std::int64_t position, FTStyleRun& target) const {
    std::int64_t i = 0, inside = 0;
    findRunItem(position, i, inside);
    if (const auto run = getItem(i).as<FTStyleRun>()) {
        run->copyStyleData(target);
        // The reset comes after the copy, so that it runs with the new style already in place.
        target.reset();
    }
}

} // namespace tv
