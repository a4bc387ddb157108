// The common format of a selection.
#include "document/cStylesSelection.h"

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTSegment.h"
#include "richtext/FTTabStops.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTStyled.h"

namespace tv {

namespace {

// The first source sets the value; each later one keeps the flag only while
// it gives the same value (colours as whole values, alpha included; font
// names as the style tables compare names).
bool same(fw::Color a, fw::Color b) { return a.value() == b.value(); }
bool same(const QString& a, const QString& b) {
    // Names of different lengths are told apart without the slower comparison; those of equal
    // length match whatever their case.
    return a == b || (a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0);
}
// Takes every other type, with exact equality, doubles included. For colours and strings the plain
// overloads above are preferred to this template.
template <class T>
bool same(const T& a, const T& b) {
    return a == b;
}

// After the first source the flag can only go from true to false, and the field keeps the first
// value. Sizes 12, 14, 12 leave 12 with the flag cleared by the 14; the last 12 does not bring it
// back.
template <class T>
void merge(T& field, bool& defined, const T& source, bool seen) {
    if (!seen) {
        field = source;
        defined = true;
    } else if (defined && !same(field, source)) {
        defined = false;
    }
}

} // namespace

// Works on a fresh object: a flag that no source reaches keeps its earlier value, so a selection
// without styled text leaves the character flags as they were.
void cStylesSelection::getSelectionStyle() {
    const auto control = parentControl();
    const auto doc = control ? control->getDoc() : fw::Ref<FTDocument>();
    if (!doc)
        return;
    bool paragraphSeen = false;
    bool runSeen = false;
    if (doc->isSelected()) {
        fw::Ref<FTInsertionOffset> start;
        fw::Ref<FTInsertionOffset> end;
        doc->getSelectionRange(start, end);
        // Only read: the whole paragraphs are the document's own, not copies.
        for (const auto& part : rangeParagraphs(*doc, start.get(), end.get()))
            getSelectionStyle(*part.paragraph, false, paragraphSeen, runSeen);
        return;
    }
    FTInsertionPoint* caret = doc->getInsertionPoint();
    const auto paragraph = caret ? caret->getCurrentParagraph() : fw::Ref<FTParagraph>();
    if (!paragraph)
        return;
    // The items are skipped because at a caret the format for typing counts, not that of the
    // paragraph's whole text. It is gathered below.
    getSelectionStyle(*paragraph, true, paragraphSeen, runSeen);
    // A style bound for typing goes before the run at the caret; the run then only lends its
    // character style id. With neither, the character attributes stay ungathered.
    const auto bound = control->getCurrentStyleBinding();
    const auto run = doc->getCurrentStyleRun();
    if (bound)
        getSelectionStyle(*bound, run.get());
    else if (run)
        getSelectionStyle(*run, runSeen);
}

void cStylesSelection::getSelectionStyle(const FTParagraph& p, bool skipItems, bool& paragraphSeen, bool& runSeen) {
    const bool seen = paragraphSeen;
    merge(alignment, alignmentDefined, std::int64_t(p.getAlignment()), seen);
    merge(firstIndent, firstIndentDefined, p.getFirstIndent(), seen);
    merge(leftMargin, leftMarginDefined, p.getLeftMargin(), seen);
    merge(rightMargin, rightMarginDefined, p.getRightMargin(), seen);
    merge(lineSpacing, lineSpacingDefined, p.getLineSpacing(), seen);
    merge(beforeSpace, beforeSpaceDefined, p.getBeforeParagraphSpace(), seen);
    merge(afterSpace, afterSpaceDefined, p.getAfterParagraphSpace(), seen);
    merge(paraBackgroundColor, paraBackgroundColorDefined, p.getBackgroundColor(), seen);
    merge(paragraphStyle, paragraphStyleDefined, p.getParagraphStyle(), seen);
    // Tab stops do not go through merge(): the first paragraph's set is kept, and each later
    // paragraph compares its own with it. The null check guards the dereference, so a first
    // paragraph without a set leaves the flag false once a second one comes.
    if (!seen) {
        tabStops = p.getTabStops();
        tabStopsDefined = true;
    } else if (tabStopsDefined) {
        tabStopsDefined = tabStops && p.getTabStopsSame(*tabStops);
    }
    // This return comes before paragraphSeen is set, so the form with skipItems suits a single
    // paragraph, as a caret has.
    if (skipItems)
        return;
    for (std::int64_t i = 0; i < p.getItemCount(); ++i) {
        const auto item = p.getItem(i);
        const auto* styled = kindCast<FTStyled>(item.get());
        // Items that are not styled have no character format to compare. Empty ones are left out
        // because they show no text: an empty bold run between plain ones would otherwise clear
        // the bold flag. runSeen runs on across paragraphs, so each run is compared with the first
        // of the whole selection.
        if (styled && styled->getLength() > 0)
            getSelectionStyle(*styled, runSeen);
    }
    paragraphSeen = true;
}

// The shadow's values are merged even for an item without a shadow, so a reader should look at
// shadowHas along with them.
void cStylesSelection::getSelectionStyle(const FTStyled& item, bool& runSeen) {
    const bool seen = runSeen;
    merge(fontName, fontNameDefined, item.font(), seen);
    merge(fontSize, fontSizeDefined, item.fontSize(), seen);
    merge(characterSpacing, characterSpacingDefined, item.characterSpacing(), seen);
    merge(bold, boldDefined, item.bold, seen);
    merge(italic, italicDefined, item.italic, seen);
    merge(underline, underlineDefined, item.underline, seen);
    merge(strikeThrough, strikeThroughDefined, item.strikeThrough, seen);
    merge(scriptLevel, scriptLevelDefined, item.scriptLevel(), seen);
    merge(textColor, textColorDefined, item.textColor, seen);
    merge(opacity, opacityDefined, item.colorOpacity(), seen);
    merge(backgroundColor, backgroundColorDefined, item.getBackgroundColor(), seen);
    merge(shadowHas, shadowHasDefined, item.hasShadow(), seen);
    merge(shadowAngle, shadowAngleDefined, item.shadowAngle(), seen);
    merge(shadowBlur, shadowBlurDefined, item.shadowBlur(), seen);
    merge(shadowColor, shadowColorDefined, item.shadowColor(), seen);
    merge(shadowOffset, shadowOffsetDefined, item.shadowOffset(), seen);
    merge(shadowTransparency, shadowTransparencyDefined, item.shadowTransparency(), seen);
    merge(shadowSize, shadowSizeDefined, item.shadowSize(), seen);
    merge(characterStyle, characterStyleDefined, item.getCharacterStyle(), seen);
    runSeen = true;
}

// Sets the values outright instead of merging, since the bound style is the only source and there
// is nothing to compare it with.
void cStylesSelection::getSelectionStyle(const FTCharacterStyle& bound, const FTStyled* run) {
    setFontName(bound.getFontName());
    setFontSize(bound.getFontSize());
    setCharacterSpacing(bound.getCharacterSpacing());
    setBold(bound.getBold());
    setItalic(bound.getItalic());
    setUnderline(bound.getUnderline());
    setStrikeThrough(bound.getStrikeThrough());
    setScriptLevel(bound.getScriptLevel());
    setTextColor(bound.getTextColor());
    setOpacity(bound.getOpacity());
    fw::Color color;
    double offset = 0, blur = 0, transparency = 0, angle = 0, size = 0;
    // Having no shadow is a definite answer too: it is recorded as false with no colour and zeros,
    // not left undefined.
    if (bound.getShadow(color, offset, blur, transparency, angle, size))
        setShadow(true, color, offset, blur, transparency, angle, size);
    else
        setShadow(false, fw::Color::fromValue(0xFFFFFFFF), 0, 0, 0, 0, 0);
    // The seven own flags stand for the single one.
    shadowDefined = false;
    // Merging runs fills these same flags, so a reader can ask them whichever way the format was
    // gathered.
    shadowHasDefined = shadowColorDefined = shadowOffsetDefined = shadowBlurDefined = shadowTransparencyDefined =
        shadowAngleDefined = shadowSizeDefined = true;
    // Likewise, a style that defines no background gives "no colour" with the flag set.
    backgroundColor = bound.isBackgroundColorDefined() ? bound.getBackgroundColor() : fw::Color::fromValue(0xFFFFFFFF);
    backgroundColorDefined = true;
    // The id comes from the run alone; without one the flag is false and characterStyle keeps its
    // old value, which must not be read.
    characterStyleDefined = run != nullptr;
    if (run)
        characterStyle = run->getCharacterStyle();
}

} // namespace tv
