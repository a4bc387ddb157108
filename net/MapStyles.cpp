// The type lists of a net: adding, finding, colours and names.
#include "net/Map.h"

#include "framework/core/Text.h"
#include "net/NetException.h"
#include "util/Settings.h"

namespace tv {

namespace {

// The type of the name, else the one at the fallback, else null.
template <class T>
fw::Ref<T> typeOrFallback(const fw::Array<fw::Ref<T>>& list, const QString& name, std::int64_t fallback) {
    // Searched with -1 and not with the fallback, so a real hit can be told from a miss. A
    // fallback of 0 or more has to be a valid index of the list, because it is used to index it; a
    // negative one gives null.
    const std::int64_t i = Map::FindType(list, name, -1);
    if (i >= 0)
        return list[i];
    return fallback < 0 ? fw::Ref<T>() : list[fallback];
}

template <class T>
QStringList namesOf(const fw::Array<fw::Ref<T>>& list) {
    QStringList names;
    for (const fw::Ref<T>& t : list)
        names.append(t->name);
    return names;
}

// Where GetStyle finds the type of a type word; -1 where it makes a blank one.
qsizetype listedIndex(const fw::Array<fw::Ref<Style>>& styles, std::int64_t index) {
    // Negative values are sorted out before the mask, since -1 & 255 is 255 and would end up at
    // the last type.
    if (index < 0 || styles.isEmpty())
        return -1;
    // The low byte of the word is the index, clamped to the last type. In a list of three types,
    // 513 gives 1, and 519 gives 7, which is clamped to 2.
    return qsizetype(std::min<std::int64_t>(index & 255, styles.ubound()));
}

} // namespace

// Both checks run before the append, so a style they refuse by throwing leaves the list unchanged.
// The result is the index of the new style.
std::int64_t Map::AddStyle(const fw::Ref<Style>& style) {
    CheckTypeSizes(*style);
    checkRoom(Styles.count(), 1, "node");
    Styles.append(style);
    return Styles.ubound();
}

void Map::AddStyle(const QString& name, std::int64_t form, std::int64_t decoration, const QString& font,
                   fw::Color textColour, std::int64_t size, std::int64_t state, fw::Color frameColour,
                   fw::Color fillColour, std::int64_t pensize, fw::Color headColour, std::int64_t marginh,
                   std::int64_t marginv, std::int64_t margini, const QString& ext) {
    // A type made from values (a script's, a grid's style, the defaults)
    // takes the installed font its list names; one read or copied keeps its own.
    AddStyle(Style::Make(name, form, decoration, AppSettings().EnsureFont(font), textColour, size, state, frameColour, fillColour, pensize,
                         headColour, marginh, marginv, margini, ext));
}

std::int64_t Map::AddLinkStyle(const fw::Ref<LinkStyle>& style) {
    checkRoom(LinkStyles.count(), 1, "link");
    LinkStyles.append(style);
    return LinkStyles.ubound();
}

void Map::AddLinkStyle(const QString& name, std::int64_t headtyp, std::int64_t headdec, std::int64_t tailtyp,
                       std::int64_t taildec, std::int64_t linetyp, std::int64_t linedec, fw::Color headColour,
                       fw::Color tailColour, fw::Color lineColour, fw::Color centreColour) {
    AddLinkStyle(LinkStyle::Make(name, headtyp, headdec, tailtyp, taildec, linetyp, linedec, headColour, tailColour,
                                 lineColour, centreColour));
}

void Map::AddLinkStyle(const QString& name, std::int64_t code, fw::Color lineColour, fw::Color headColour) {
    AddLinkStyle(LinkStyle::Make(name, code, lineColour, headColour));
}

std::int64_t Map::AddMarkStyle(const fw::Ref<MarkStyle>& style) {
    checkRoom(MarkStyles.count(), 1, "mark");
    MarkStyles.append(style);
    return MarkStyles.ubound();
}

void Map::AddMarkStyle(const QString& name, fw::Color colour, fw::Color fillColour) {
    AddMarkStyle(MarkStyle::Make(name, colour, fillColour));
}

fw::Ref<Style> Map::FindStyle(const QString& name, std::int64_t fallback) const {
    return typeOrFallback(Styles, name, fallback);
}

std::int64_t Map::FindStyleN(const QString& name, std::int64_t fallback) const {
    return FindType(Styles, name, fallback);
}

fw::Ref<LinkStyle> Map::FindLinkStyle(const QString& name, std::int64_t fallback) const {
    return typeOrFallback(LinkStyles, name, fallback);
}

std::int64_t Map::FindLinkStyleN(const QString& name, std::int64_t fallback) const {
    return FindType(LinkStyles, name, fallback);
}

std::int64_t Map::FindMarkStyleN(const QString& name, std::int64_t fallback) const {
    return FindType(MarkStyles, name, fallback);
}

fw::Ref<Style> Map::GetStyle(std::int64_t index) const {
    // A net without node types has nothing to clamp to: painting gets the
    // blank type instead of an error on every node.
    const qsizetype at = listedIndex(Styles, index);
    // The blank type is made anew on each call and belongs to no net, so changes to it do not show
    // up anywhere else.
    return at < 0 ? fw::Ref<Style>::make() : Styles[at];
}

// Like GetStyle, but tells a listed type from a blank one by returning null. The pointer is
// borrowed from the list and must not be kept beyond the style's time in it.
const Style* Map::ListedStyle(std::int64_t index) const {
    const qsizetype at = listedIndex(Styles, index);
    return at < 0 ? nullptr : Styles[at].get();
}

fw::Ref<LinkStyle> Map::GetLinkStyle(std::int64_t index) const {
    if (LinkStyles.isEmpty())
        return fw::Ref<LinkStyle>::make();
    // Unlike node types, an index out of range falls back to the first style, not the last, and no
    // bits are masked off: with three styles, 5 gives the style at 0.
    return LinkStyles[index >= 0 && index < LinkStyles.count() ? index : 0];
}

fw::Ref<MarkStyle> Map::GetMarkStyle(std::int64_t index) const {
    if (index < 0 || index >= MarkStyles.count())
        return {};
    return MarkStyles[index];
}

// The first style whose decoration equals the code wins; -1 says that none does.
std::int64_t Map::GetLinkStyleIfExists(std::int64_t code) const {
    for (qsizetype i = 0; i < LinkStyles.count(); ++i)
        if (LinkStyles[i]->decoration() == code)
            return i;
    return -1;
}

// An unknown name is ignored, because the fallback of -1 makes FindStyle return null.
void Map::setStyleWrap(const QString& name, bool wrap) {
    if (const fw::Ref<Style> s = FindStyle(name, -1))
        s->setWrap(wrap);
}

// One word holds both choices: the low byte picks the node type, the bits above it the colour of
// that type. 513 asks type 1 for colour 2.
fw::Color Map::GetStyleColor(std::int64_t value) const { return GetStyle(value & 255)->GetCol(value >> 8); }

fw::Color Map::GetMarkColors(std::int64_t mark, fw::Color& fill) const {
    // The index of the mark style is in the second byte of the mark: 512 gives style 2. The low
    // byte plays no part here.
    const fw::Ref<MarkStyle> m = GetMarkStyle((mark >> 8) & 255);
    if (!m) {
        // Without a style the fill is still set, to white, so the caller need not initialise it.
        fill = fw::rgb(255, 255, 255);
        return fw::Color();
    }
    fill = m->fill();
    return m->col();
}

fw::Color Map::GetBackColor() const { return Background() ? mBackColor : fw::rgb(255, 255, 255); }

QStringList Map::GetStyleNamesNodes() const { return namesOf(Styles); }
QStringList Map::GetStyleNamesLines() const { return namesOf(LinkStyles); }
QStringList Map::GetStyleNamesMarks() const { return namesOf(MarkStyles); }

fw::Ref<fw::Dictionary> Map::MakeStylesDictionary() const {
    auto d = fw::Dictionary::create();
    for (qsizetype i = 0; i < Styles.count(); ++i)
        d->setValue(Styles[i]->name, fw::Variant::fromInt64(i));
    return d;
}

// An exact extension in any style beats the wildcard, wherever it stands, so "*" is only
// remembered while the search goes on. If several styles have "*", the last one is used. With
// neither, the result is -1.
std::int64_t Map::FindExtension(const QString& extension) const {
    std::int64_t any = -1;
    for (qsizetype i = 0; i < Styles.count(); ++i) {
        for (const QString& field : Styles[i]->ext.split(QLatin1Char(','))) {
            // Trimmed, so a list may be written with blanks after the commas.
            const QString e = field.trimmed();
            if (fw::sameText(e, extension))
                return i;
            if (e == QLatin1String("*"))
                any = i;
        }
    }
    return any;
}

} // namespace tv
