// The paragraph's attributes, its paragraph style and its tab stops.
#include <algorithm>
#include <cmath>

#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStops.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTObject.h"

namespace tv {

namespace {

using Attributes = FTUtilities::ParagraphAttributes;

// Without a control this is false, so the margin setters then mark the paragraph dirty.
bool singleView(const FTParagraph& p) {
    const auto c = p.parentControl();
    return c && c->viewMode() == FormattedTextInterface::ViewMode::Single;
}

bool pageOrNormalView(const FTParagraph& p) {
    const auto c = p.parentControl();
    if (!c)
        return false;
    const auto mode = c->viewMode();
    return mode == FormattedTextInterface::ViewMode::Page || mode == FormattedTextInterface::ViewMode::Normal;
}

// The page's height and the width between its margins, as the reader
// holds spaces and margins to them; 0 (nothing held) without a document.
double pageHeightOf(const FTParagraph& p) {
    const auto d = p.doc();
    return d ? std::max(d->docMargins.pageHeight, 0.0) : 0;
}

double marginAreaOf(const FTParagraph& p) {
    const auto d = p.doc();
    return d ? std::max(d->getMarginWidth(), 0.0) : 0;
}

} // namespace

// Leaves pa as it is and returns the limited values, so holdToPage can compare the two before it
// writes anything.
FTUtilities::ParagraphAttributes FTParagraph::heldAttributes() const {
    return doc() ? heldToPage(pa, marginAreaOf(*this), pageHeightOf(*this)) : pa;
}

void FTParagraph::holdToPage() {
    const auto d = doc();
    // Values stay as set when the document has a paged layout, or when the control shows the Edit
    // or Single view.
    if (!d || d->pagedLayout())
        return;
    if (const auto c = parentControl()) {
        const auto view = c->viewMode();
        if (view == FormattedTextInterface::ViewMode::Edit || view == FormattedTextInterface::ViewMode::Single)
            return;
    }
    const auto held = heldAttributes();
    // Leaving early on equal values keeps the cached wrap width for paragraphs that already fit.
    if (held == pa)
        return;
    pa = held;
    // -1 drops the cached wrap width, which was worked out from the old margins and indent. The
    // paragraph is not marked dirty here.
    wrapWidthCache = -1;
}

void FTParagraph::setAlignment(Alignment_Type alignment) {
    setAttribute(&Attributes::alignment, std::int64_t(alignment));
    makeDirty();
}

// Zero or a negative spacing is stored as 1.0. NaN has to be turned away first: it compares false
// with <= 0 and would go on to storedLineSpacing.
void FTParagraph::setLineSpacing(double spacing) {
    if (!std::isfinite(spacing))
        return;
    // Held as the reader holds it: a spacing past ten lines reopens as ten.
    setAttribute(&Attributes::lineSpacing, spacing <= 0 ? 1.0 : FTUtilities::storedLineSpacing(spacing));
    makeDirty();
}

// A value that is not finite leaves both the attribute and the dirty state alone. The spaces
// before and after are limited by the page's height, while the indent and the margins are limited
// by the width between the page margins.
void FTParagraph::setAfterSpace(double inches) {
    if (!std::isfinite(inches))
        return;
    setAttribute(&Attributes::afterSpace, FTUtilities::heldToPage(inches, pageHeightOf(*this)));
    makeDirty();
}

void FTParagraph::setBeforeSpace(double inches) {
    if (!std::isfinite(inches))
        return;
    setAttribute(&Attributes::beforeSpace, FTUtilities::heldToPage(inches, pageHeightOf(*this)));
    makeDirty();
}

// Marks the paragraph dirty in every view, unlike the two margin setters, which skip that in the
// Single view.
void FTParagraph::setFirstIndent(double inches) {
    if (!std::isfinite(inches))
        return;
    setAttribute(&Attributes::firstIndent, FTUtilities::heldToPage(inches, marginAreaOf(*this)));
    wrapWidthCache = -1;
    makeDirty();
}

void FTParagraph::setLeftMargin(double inches) {
    if (!std::isfinite(inches))
        return;
    setAttribute(&Attributes::leftMargin, FTUtilities::heldToPage(inches, marginAreaOf(*this)));
    wrapWidthCache = -1;
    // In the Single view a new margin resets the wrap width but does not mark the paragraph dirty.
    if (!singleView(*this))
        makeDirty();
}

void FTParagraph::setRightMargin(double inches) {
    if (!std::isfinite(inches))
        return;
    setAttribute(&Attributes::rightMargin, FTUtilities::heldToPage(inches, marginAreaOf(*this)));
    wrapWidthCache = -1;
    if (!singleView(*this))
        makeDirty();
}

// Makes the list on first use, even from const methods: getTabStops and getTabStopsSame can
// therefore leave an empty list behind. Code that just wants to know whether stops exist tests
// extras_.tabStops() instead, as useBars and clearTabStops do. setTabStops puts another list in
// place, so a reference taken earlier no longer reaches the paragraph's stops.
FTTabStops& FTParagraph::ownTabStops() const {
    if (!extras_.tabStops())
        extras_.setTabStops(fw::Ref<FTTabStops>::make(parentControl(), doc()));
    return *extras_.tabStops();
}

fw::Ref<FTTabStops> FTParagraph::getTabStops() const {
    ownTabStops();
    return extras_.tabStops();
}

// The paragraph takes a new list built from the one passed, so adding to or clearing its own list
// leaves the caller's alone. A null list keeps the present stops, yet the paragraph is still
// marked dirty.
void FTParagraph::setTabStops(const fw::Ref<FTTabStops>& stops, bool deep) {
    if (stops)
        extras_.setTabStops(fw::Ref<FTTabStops>::make(*stops, deep));
    makeDirty();
}

FTTabStops& FTParagraph::setTabStop(std::int64_t index, const FTTabStop* stop) {
    makeDirty();
    return ownTabStops().setTabStop(index, stop);
}

void FTParagraph::addTabStop(std::int64_t kind, double position, const QString& subType, std::int64_t style) {
    ownTabStops().add(kind, position, subType, style);
}

// With no list or an empty one nothing changes, so the paragraph is not marked dirty.
void FTParagraph::clearTabStops() {
    if (!extras_.tabStops() || extras_.tabStops()->count() == 0)
        return;
    extras_.tabStops()->clear();
    makeDirty();
}

bool FTParagraph::getTabStopsSame(const FTTabStops& stops) const {
    return ownTabStops().same(stops);
}

// The items keep their look: the style is set without applying it to them. A copy that is not full
// asks the source for its own stops, which makes a list in the source if it had none.
void FTParagraph::copyParagraphStyle(const FTParagraph& source, bool full) {
    if (full)
        setParagraphStyle(source.getParagraphStyle(), false);
    // Must follow setParagraphStyle, which writes the style's defined values into pa. If the style
    // defines a left margin of 1 but the source itself has 0.5, this assignment makes the copy
    // 0.5.
    pa = source.pa;
    if (full && !source.extras_.tabStops())
        extras_.setTabStops({});   // a copy of no stops: a list of its own when asked
    else
        extras_.setTabStops(fw::Ref<FTTabStops>::make(source.ownTabStops(), full));
}

// The id is stored even when the document has no such style; nothing else is then applied. With a
// style found, just the values it defines replace the paragraph's, and the others stay.
void FTParagraph::setParagraphStyle(std::int64_t styleId, bool applyToItems) {
    const auto d = doc();
    const auto style = d ? d->getParagraphStyle(styleId) : fw::Ref<FTParagraphStyle>();
    setAttribute(&Attributes::paragraphStyle, styleId);
    if (!style)
        return;
    // Lives until the method returns, so it spans each makeDirty call of the setters below as well
    // as the last one.
    const DirtyBatch batch(*this);
    if (applyToItems)
        for (const auto& item : items_)
            item->updateWithStyle(style.get());
    if (style->isParaBackgroundColorDefined())
        setBackgroundColor(style->getParaBackgroundColor());
    if (style->isFirstIndentDefined())
        setFirstIndent(style->getFirstIndent());
    if (style->isLeftMarginDefined())
        setLeftMargin(style->getLeftMargin());
    if (style->isRightMarginDefined())
        setRightMargin(style->getRightMargin());
    // The style's value goes straight into the attribute, without setAlignment; the makeDirty at
    // the end covers it.
    if (style->isAlignmentDefined())
        setAttribute(&Attributes::alignment, style->getAlignment());
    if (style->isBeforeSpaceDefined())
        setBeforeSpace(style->getBeforeSpace());
    if (style->isAfterSpaceDefined())
        setAfterSpace(style->getAfterSpace());
    if (style->isLineSpacingDefined())
        setLineSpacing(style->getLineSpacing());
    if (style->isTabStopsDefined())
        setTabStops(style->getTabStops(), true);
    makeDirty();
}

// Takes the style's spaces, indent, margins, alignment and line spacing whether or not the style
// defines them, whereas setParagraphStyle asks first. Just the background depends on being
// defined. The style id and the tab stops are not touched.
void FTParagraph::updateSettings(const FTParagraphStyle& style) {
    setAfterSpace(style.getAfterSpace());
    setFirstIndent(style.getFirstIndent());
    setAlignment(Alignment_Type(style.getAlignment()));
    setBeforeSpace(style.getBeforeSpace());
    setLeftMargin(style.getLeftMargin());
    setLineSpacing(style.getLineSpacing());
    setRightMargin(style.getRightMargin());
    if (style.isBackgroundColorDefined())
        setBackgroundColor(style.getBackgroundColor());
}

// Tests the stored list directly, so that asking does not create one. useBoxes does the same.
bool FTParagraph::useBars() const {
    return pageOrNormalView(*this) && extras_.tabStops() && extras_.tabStops()->hasDecorations();
}

bool FTParagraph::useBoxes() const {
    return pageOrNormalView(*this) && extras_.tabStops() && extras_.tabStops()->hasBackground();
}

// Can turn the flag on but not off; a flag that is already true skips both tests.
void FTParagraph::checkSpaceApply(bool& apply) const {
    if (!apply)
        apply = hasBackground() || useBars();
}

} // namespace tv
