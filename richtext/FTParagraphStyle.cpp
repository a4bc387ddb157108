/*
 * Builds a paragraph style from a control alone, a name, an RTF style entry, an attribute list or
 * an XML element, and writes it out again as XML or as an RTF entry. Values are paired with
 * defined flags, which decide what getXML writes, what Include copies and what isSameStyle
 * compares. The setters raise the flag along with the value, so code that must control the flag
 * separately writes the fields directly. Each constructor here builds the character part first,
 * then the style's own tab-stop list, which later decoding fills in place.
 */
#include "richtext/FTParagraphStyle.h"

#include <cmath>
#include <optional>

#include "framework/core/Numbers.h"
#include "framework/core/Xml.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStops.h"
#include "richtext/FTUtilities.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFWriter.h"

namespace tv {

namespace {
// The number is cut to a whole one before it is mapped, so "2.7" gives the same alignment as "2".
std::int64_t alignmentFrom(const QString& text) {
    return std::int64_t(FTParagraph::GetAlignmentFromValue(fw::toInt64(std::trunc(FTUtilities::readNumber(text)))));
}

// A length of the text; one that is not finite (an overflowing exponent)
// reads as absent, since no layout can use it and it would be written as
// "INF" and read back as 0.
std::optional<double> finiteLength(const QString& text) {
    const double v = FTUtilities::readNumber(text);
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}
} // namespace

// Called from the constructor bodies, when the base class is complete, as doc() is asked for here.
// A default-constructed style does not come this way and has no list until setTabStops gives it
// one.
void FTParagraphStyle::makeTabStops(const fw::Ref<FormattedTextInterface>& control) {
    tabStops = fw::Ref<FTTabStops>::make(control, doc());
}

FTParagraphStyle::FTParagraphStyle(const fw::Ref<FormattedTextInterface>& control) : FTCharacterStyle(control) {
    makeTabStops(control);
}

FTParagraphStyle::FTParagraphStyle(const fw::Ref<FormattedTextInterface>& control, const QString& name)
    : FTCharacterStyle(control, name) {
    makeTabStops(control);
}

FTParagraphStyle::FTParagraphStyle(const fw::Ref<FormattedTextInterface>& control, const RTFParagraphStyle& rtf)
    : FTCharacterStyle(control, static_cast<const RTFCharacterStyle&>(rtf)) {
    makeTabStops(control);
    // Value and flag are copied side by side, past the setters: those would mark as defined even
    // what the RTF entry left undefined. Background colour and tab stops keep their undefined
    // defaults.
    afterSpace = rtf.getAfterSpace();
    afterSpaceDefined = rtf.isAfterSpaceDefined();
    alignment = rtf.getAlignment();
    alignmentDefined = rtf.isAlignmentDefined();
    beforeSpace = rtf.getBeforeSpace();
    beforeSpaceDefined = rtf.isBeforeSpaceDefined();
    firstIndent = rtf.getFirstIndent();
    firstIndentDefined = rtf.isFirstIndentDefined();
    leftMargin = rtf.getLeftMargin();
    leftMarginDefined = rtf.isLeftMarginDefined();
    lineSpacing = rtf.getLineSpacing();
    lineSpacingDefined = rtf.isLineSpacingDefined();
    rightMargin = rtf.getRightMargin();
    rightMarginDefined = rtf.isRightMarginDefined();
}

FTParagraphStyle::FTParagraphStyle(const fw::Ref<FormattedTextInterface>& control,
                                   const fw::XmlAttributeList& a)
    : FTCharacterStyle(control, a) {
    makeTabStops(control);
    // The fallback is the field's initial value and serves only for a number that is not finite:
    // an overflowing "lm" leaves leftMargin at 0.
    auto number = [&](const QString& key, double fallback) {
        return finiteLength(a.value(key)).value_or(fallback);
    };
    auto flag = [&](const QString& key) { return FTUtilities::stringToBoolean(a.value(key)); };
    // These are plain field writes, so a value alone defines nothing. Of the paragraph attributes
    // read here, the first indent and the two margins take their flags from separate keys.
    afterSpace = number(QStringLiteral("as"), afterSpace);
    alignment = alignmentFrom(a.value(QStringLiteral("a")));
    beforeSpace = number(QStringLiteral("bs"), beforeSpace);
    firstIndent = number(QStringLiteral("fi"), firstIndent);
    firstIndentDefined = flag(QStringLiteral("fid"));
    leftMargin = number(QStringLiteral("lm"), leftMargin);
    leftMarginDefined = flag(QStringLiteral("lmd"));
    rightMargin = number(QStringLiteral("rm"), rightMargin);
    rightMarginDefined = flag(QStringLiteral("rmd"));
    // An absent spacing reads as 0 (no spacing of the style's own); one
    // given is held to what the style editor offers.
    const double spacing = number(QStringLiteral("ls"), lineSpacing);
    // The text itself is tested because a written "0" and an absent attribute both read as 0: the
    // first goes through storedLineSpacing, the second stays 0.
    lineSpacing = a.value(QStringLiteral("ls")).isEmpty() ? spacing : FTUtilities::storedLineSpacing(spacing);
}

FTParagraphStyle::FTParagraphStyle(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& e)
    : FTCharacterStyle(control, e) {
    makeTabStops(control);
    // Runs the setter only for text that is there, so an absent or empty attribute stays
    // undefined. The lengths below also stay undefined when not finite. "ts" cannot be read
    // through this, since its empty value has a meaning.
    auto apply = [&](const QString& key, auto&& set) {
        const QString text = e.getAttribute(key);
        if (!text.isEmpty())
            set(text);
    };
    apply(QStringLiteral("as"), [&](const QString& t) {
        if (const auto v = finiteLength(t))
            setAfterSpace(*v);
    });
    apply(QStringLiteral("a"), [&](const QString& t) { setAlignment(alignmentFrom(t)); });
    apply(QStringLiteral("bs"), [&](const QString& t) {
        if (const auto v = finiteLength(t))
            setBeforeSpace(*v);
    });
    apply(QStringLiteral("fi"), [&](const QString& t) {
        if (const auto v = finiteLength(t))
            setFirstIndent(*v);
    });
    apply(QStringLiteral("lm"), [&](const QString& t) {
        if (const auto v = finiteLength(t))
            setLeftMargin(*v);
    });
    apply(QStringLiteral("rm"), [&](const QString& t) {
        if (const auto v = finiteLength(t))
            setRightMargin(*v);
    });
    // Empty text never gets here, so unlike in the attribute-list constructor each finite spacing
    // is held to the stored range.
    apply(QStringLiteral("ls"), [&](const QString& t) {
        if (const auto v = finiteLength(t))
            setLineSpacing(FTUtilities::storedLineSpacing(*v));
    });
    apply(QStringLiteral("pbc"), [&](const QString& t) {
        setParaBackgroundColor(FTUtilities::stringToColor(t, fw::Color::fromValue(0x00FFFFFF)));
    });
    // A list defined empty is written as an empty "ts": it reads back defined.
    if (e.hasAttribute(QStringLiteral("ts"))) {
        // Blanks around the list are its spacing. Other white space belongs to
        // the last stop's leader, which is written as it stands (a newline
        // comes back from the file's XML as one): trimmed, it would not read
        // back as written.
        const QString list = e.getAttribute(QStringLiteral("ts"));
        // Only the blank character is cut: two blanks, "A", a newline and a blank give from 2 and
        // to 4, which keeps the "A" and the newline.
        qsizetype from = 0, to = list.size();
        while (from < to && list[from] == QLatin1Char(' '))
            ++from;
        while (to > from && list[to - 1] == QLatin1Char(' '))
            --to;
        // The string is passed whole when nothing was cut, which spares a copy. A list of blanks
        // alone ends with from equal to to and decodes as an empty string.
        tabStops->decodeXML(from == 0 && to == list.size() ? list : list.mid(from, to - from));
        tabStopsDefined = true;
    }
}

FTParagraphStyle::~FTParagraphStyle() = default;

// An undefined colour is answered with the "none" value whatever the field holds, so callers need
// not look at the flag first.
fw::Color FTParagraphStyle::getParaBackgroundColor() const {
    return paraBackgroundColorDefined ? paraBackgroundColor : fw::Color::fromValue(0xFFFFFFFF);
}

void FTParagraphStyle::setParaBackgroundColor() {
    paraBackgroundColor = fw::Color::fromValue(0xFFFFFFFF);
    paraBackgroundColorDefined = false;
}

// A null list throws before anything is changed. Sorting reorders the caller's own list, and since
// that list is then shared, later edits to it by the caller change this style too.
void FTParagraphStyle::setTabStops(const fw::Ref<FTTabStops>& list, bool sort) {
    if (!list)
        throw fw::NilObjectException(QStringLiteral("A paragraph style needs a tab-stop list"));
    if (sort)
        list->sort();
    tabStops = list;
    tabStopsDefined = true;
}

// Decodes into the existing list, so one must have been made already, and whoever holds it from
// getTabStops sees the change.
void FTParagraphStyle::setTabStops(const QString& script) {
    tabStops->decodeScript(script);
    tabStopsDefined = true;
}

// An undefined attribute is left out altogether rather than written with its default: read back by
// the element constructor, a written "lm" of 0 would become a defined margin.
void FTParagraphStyle::getXML(fw::XmlNode& e) const {
    FTCharacterStyle::getXML(e);
    auto set = [&](const QString& key, const QString& value) { e.setAttribute(key, value); };
    if (afterSpaceDefined)
        set(QStringLiteral("as"), FTUtilities::lengthToString(afterSpace));
    if (alignmentDefined)
        set(QStringLiteral("a"), fw::str(alignment));
    if (beforeSpaceDefined)
        set(QStringLiteral("bs"), FTUtilities::lengthToString(beforeSpace));
    if (firstIndentDefined)
        set(QStringLiteral("fi"), FTUtilities::lengthToString(firstIndent));
    if (leftMarginDefined)
        set(QStringLiteral("lm"), FTUtilities::lengthToString(leftMargin));
    if (rightMarginDefined)
        set(QStringLiteral("rm"), FTUtilities::lengthToString(rightMargin));
    if (lineSpacingDefined)
        set(QStringLiteral("ls"), FTUtilities::lengthToString(lineSpacing));
    if (paraBackgroundColorDefined)
        set(QStringLiteral("pbc"), FTUtilities::colorToString(paraBackgroundColor));
    if (tabStopsDefined)
        set(QStringLiteral("ts"), tabStops->encodeXML());
}

// The first indent and the margins reach the entry only when defined; the spaces, alignment and
// line spacing are handed over with whatever the fields hold. The entry is added to the writer
// last, once it is filled.
void FTParagraphStyle::getRTF(RTFWriter& writer) const {
    auto entry = fw::Ref<RTFParagraphStyle>::make(styleName);
    FTCharacterStyle::getRTF(writer, entry.get());
    entry->setAfterSpace(afterSpace);
    entry->setAlignment(alignment);
    entry->setBeforeSpace(beforeSpace);
    if (firstIndentDefined)
        entry->setFirstIndent(firstIndent);
    if (leftMarginDefined)
        entry->setLeftMargin(leftMargin);
    if (rightMarginDefined)
        entry->setRightMargin(rightMargin);
    entry->setLineSpacing(lineSpacing);
    writer.addParagraphStyle(entry);
}

// Going through the setters marks each taken value as defined here. What the other style leaves
// undefined stays as it was: a defined left margin of 10 survives including a style that defines
// only a right margin.
void FTParagraphStyle::Include(const FTParagraphStyle& o) {
    FTCharacterStyle::Include(o);
    if (o.afterSpaceDefined)
        setAfterSpace(o.afterSpace);
    if (o.alignmentDefined)
        setAlignment(o.alignment);
    if (o.beforeSpaceDefined)
        setBeforeSpace(o.beforeSpace);
    if (o.firstIndentDefined)
        setFirstIndent(o.firstIndent);
    if (o.leftMarginDefined)
        setLeftMargin(o.leftMargin);
    if (o.lineSpacingDefined)
        setLineSpacing(o.lineSpacing);
    if (o.rightMarginDefined)
        setRightMargin(o.rightMargin);
    if (o.paraBackgroundColorDefined)
        setParaBackgroundColor(o.paraBackgroundColor);
    // A clone is stored because setTabStops keeps the very list it gets; otherwise the two styles
    // would share one and an edit to either would show in both. The clone's order is left as it
    // is.
    if (o.tabStopsDefined && o.tabStops)
        setTabStops(o.tabStops->cloneList(), false);
}

bool FTParagraphStyle::isSameStyle(const FTParagraphStyle& o) const {
    if (!FTCharacterStyle::isSameStyle(o))
        return false;
    // Flags must agree, and values count only when defined: two undefined margins of 0 and 12 are
    // the same, while a defined 0 and an undefined 0 differ. Lengths are compared exactly, without
    // a tolerance.
    auto same = [](bool da, bool db, auto a, auto b) { return da == db && (!da || a == b); };
    if (!same(afterSpaceDefined, o.afterSpaceDefined, afterSpace, o.afterSpace)
        || !same(alignmentDefined, o.alignmentDefined, alignment, o.alignment)
        || !same(beforeSpaceDefined, o.beforeSpaceDefined, beforeSpace, o.beforeSpace)
        || !same(firstIndentDefined, o.firstIndentDefined, firstIndent, o.firstIndent)
        || !same(leftMarginDefined, o.leftMarginDefined, leftMargin, o.leftMargin)
        || !same(lineSpacingDefined, o.lineSpacingDefined, lineSpacing, o.lineSpacing)
        || !same(rightMarginDefined, o.rightMarginDefined, rightMargin, o.rightMargin)
        || !same(paraBackgroundColorDefined, o.paraBackgroundColorDefined, paraBackgroundColor,
                 o.paraBackgroundColor))
        return false;
    if (tabStopsDefined != o.tabStopsDefined)
        return false;
    // The flags are equal by now, so the lists are looked at only when both are defined. An
    // undefined list may be null and is not touched.
    return !tabStopsDefined || tabStops->same(*o.tabStops);
}

} // namespace tv
