// The item base: identity, copies, positions and the attribute changes.
#include "richtext/items/FTObject.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTStyleWalk.h"
#include "richtext/rtf/RTFStyleAttributes.h"

namespace tv {

// Holds an item's state and the ways it changes. Rare attributes sit in a block that copies share
// until one changes it, and drawing places in a block made on demand; while either is null, reads
// fall back to the static defaults defined here. Attribute changes work on a copy of the extras
// and hand it to setExtras, or go field by field through setExtra, and both drop a block that is
// back at the defaults. Applying a style and asking whether it would change anything run through
// one walk, with a different step.
const FTObjectExtras FTObject::kPlainExtras;
const FTObjectPlace FTObject::kNoPlace;

// Every field has to take part here. With one left out, setExtras would take a change of that
// field alone for no change and return early, and setExtra could drop a block that still holds it.
bool FTObjectExtras::operator==(const FTObjectExtras& o) const {
    return same(colorOpacity, o.colorOpacity) && same(shadowAngle, o.shadowAngle) && same(shadowBlur, o.shadowBlur)
           && same(shadowOffset, o.shadowOffset) && same(shadowTransparency, o.shadowTransparency)
           && same(shadowSize, o.shadowSize) && trimSide == o.trimSide && hyperLink == o.hyperLink
           && hyperLinkColor == o.hyperLinkColor && hyperLinkColorDisabled == o.hyperLinkColorDisabled
           && hyperLinkColorRollover == o.hyperLinkColorRollover && hyperLinkColorVisited == o.hyperLinkColorVisited
           && shadowColor == o.shadowColor && hasShadow == o.hasShadow && inNewWindow == o.inNewWindow
           && useCustomHyperLinkColor == o.useCustomHyperLinkColor && noHyperlinkUlDisabled == o.noHyperlinkUlDisabled
           && noHyperlinkUlNormal == o.noHyperlinkUlNormal && noHyperlinkUlRollover == o.noHyperlinkUlRollover
           && noHyperlinkUlVisited == o.noHyperlinkUlVisited;
}

FTObject::~FTObject() = default;

FTObjectExtras& FTObject::editExtras() {
    // Unlike setExtra, this leaves the block in place even if the caller writes the defaults into
    // it.
    if (!extras_)
        extras_ = new FTObjectExtras;
    // The non-const data() detaches: when other items share the block, this item gets its own copy
    // first, so their values stay as they were.
    return *extras_.data();
}

void FTObject::adoptExtras(const FTObjectExtras& values) {
    // A null block stands for the defaults, so a plain set of values costs the item no allocation.
    if (values == kPlainExtras) {
        extras_.reset();
        return;
    }
    // The block may already belong to other items with equal values; the detach in editExtras
    // keeps a later change to this item.
    extras_ = sharedBlock(values);
}

// For writers only: readers go through place(), which answers from kNoPlace and makes nothing.
FTObjectPlace& FTObject::editPlace() {
    if (!place_)
        place_ = std::make_unique<FTObjectPlace>();
    return *place_;
}

ShadowValues FTObject::shadow() const {
    const FTObjectExtras& e = extras();
    return {e.hasShadow, e.shadowColor, e.shadowOffset, e.shadowBlur, e.shadowTransparency, e.shadowAngle,
            e.shadowSize};
}

void FTObjectExtras::storeShadow(const ShadowValues& s) {
    using FTUtilities::storedShadowNumber;
    hasShadow = s.on;
    shadowColor = s.color;
    // The switch and the colour are kept as given; only the five numbers are bounded, by the
    // function decodeShadow also uses, so a changed shadow and a read one follow the same limits.
    shadowOffset = storedShadowNumber(s.offset);
    shadowBlur = storedShadowNumber(s.blur);
    shadowTransparency = storedShadowNumber(s.transparency);
    shadowAngle = storedShadowNumber(s.angle);
    shadowSize = storedShadowNumber(s.size);
}

void FTObject::setExtras(const FTObjectExtras& values) {
    // Returning here keeps a shared block shared when nothing changes. It also covers a caller
    // passing this item's own extras(), which must not be released below while still being read.
    if (values == extras())
        return;
    // The old block is replaced, not edited, so items that share it are unaffected and no detached
    // copy is made just to be overwritten.
    if (values == kPlainExtras)
        extras_.reset();
    else
        extras_ = new FTObjectExtras(values);
}

FTObject::FTObject(const fw::Ref<FormattedTextInterface>& control, bool newId) {
    // Without the flag the id stays 0, a value getNewID does not draw.
    if (newId)
        id_ = FTUtilities::getNewID();
    setParent(control);
}

fw::Ref<FormattedTextInterface> FTObject::control() const {
    const auto c = parentControl();
    // Callers use the result unchecked, so a missing control has to end here.
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The item has no control"));
    return c;
}

QString FTObject::encodeShadow(bool on, fw::Color color, double offset, double blur, double transparency,
                               double angle, double size) {
    // The braced list below fixes the field order, which decodeShadow reads by index; a new field
    // can only go at the end without shifting the stored ones.
    const auto number = [](double v) { return fw::str(FTUtilities::requireFinite(v, "shadow value")); };
    return QStringList{on ? QStringLiteral("t") : QStringLiteral("f"), FTUtilities::colorToString(color),
                       number(offset), number(blur), number(transparency), number(angle), number(size)}
        .join(QLatin1Char(' '));
}

ShadowValues FTObject::decodeShadow(const QString& text) {
    // A stored text with fewer than seven fields used to stop the whole
    // document from opening; the missing fields now keep their defaults.
    const auto fields = QStringView(text).split(QLatin1Char(' '));
    // Indexes past the end give 0, so "t 000000 3" reads as a shadow that is on with offset 3 and
    // the other four numbers 0.
    auto number = [&](int i) {
        if (i >= fields.size())
            return 0.0;
        return FTUtilities::storedShadowNumber(fw::val(fields[i]));
    };
    ShadowValues s;
    // Only the first letter counts. An empty text splits into one empty field and reads as off.
    s.on = !fields.isEmpty() && fields[0].startsWith(QLatin1Char('t'));
    if (fields.size() > 1)
        s.color = FTUtilities::stringToColor(fields[1].toString(), fw::Color());
    s.offset = number(2);
    s.blur = number(3);
    s.transparency = number(4);
    s.angle = number(5);
    s.size = number(6);
    return s;
}

// --- copies ----------------------------------------------------------------------------------

fw::Ref<FTBase> FTObject::clone() const {
    // The result is this same object, so a change made through it shows here too; the cast only
    // drops const for the reference type.
    return const_cast<FTObject*>(this)->sharedAs<FTBase>();
}

void FTObject::copy(FTBase& targetBase) const {
    // A target that is no item can take only the FTBase part.
    if (auto* target = dynamic_cast<FTObject*>(&targetBase))
        copyTo(*target);
    else
        FTBase::copy(targetBase);
}

void FTObject::copyTo(FTObject& targetObject) const {
    // The target's kind bits, text_ and length_ are not touched: the bits come from its own
    // constructors. The id is copied, so both items then answer to the same one.
    FTBase::copy(targetObject);
    FTObject* const target = &targetObject;
    target->startPosition_ = startPosition_;
    target->endPosition_ = endPosition_;
    target->id_ = id_;
    target->backgroundColor = backgroundColor;
    target->textColor = textColor;
    target->markColor = markColor;
    target->marked = marked;
    target->strikeThrough = strikeThrough;
    target->underline = underline;
    // The selection rectangle goes with the copy, the last drawn place and
    // the paint range stay.
    if (place_ || target->place_) {
        // When only the target has a place, this reads kNoPlace and its old rectangle is cleared
        // to zeros. When neither has one, the test above avoids making one.
        const FTObjectPlace& from = place();
        FTObjectPlace& to = target->editPlace();
        to.selectX = from.selectX, to.selectY = from.selectY;
        to.selectWidth = from.selectWidth, to.selectHeight = from.selectHeight;
    }
    // Shared until either changes it.
    target->extras_ = extras_;
}

// --- place and text ----------------------------------------------------------------------------

void FTObject::setPosition(std::int64_t pos) {
    startPosition_ = FTUtilities::held32(pos);
    // The end is stored, not computed on reading, so a change of length needs a new call. At
    // position 5, length 3 covers 5 to 7 and length 0 gives 5 to 4.
    endPosition_ = FTUtilities::held32(pos + getLength() - 1);
}

void FTObject::setTrimSide(std::int64_t side) {
    setExtra(&FTObjectExtras::trimSide, side);
    // Runs even when the side is the one already held.
    reset();
}

QString FTObject::getText(bool placeholder) const {
    // Built from a QChar, the string holds the zero character as one real character, so its size
    // agrees with the default getLength() of 1.
    return placeholder ? QString(QChar(u'\0')) : QStringLiteral(" ");
}

QString FTObject::getText(std::int64_t, std::int64_t) const {
    return QStringLiteral(" ");
}

QString FTObject::getCharacter(std::int64_t) const {
    // Differs from getText, which answers a blank for the same item.
    return QStringLiteral("@");
}

void FTObject::dump(QStringList& lines) const {
    lines << QStringLiteral("Start Position: %1").arg(startPosition_)
          << QStringLiteral("End Position: %1").arg(endPosition_);
}

// --- attribute changes -------------------------------------------------------------------------

void FTObject::ChangeHyperLinkColor(fw::Color normal, fw::Color rollover, fw::Color visited, fw::Color disabled,
                                    bool ulNormal, bool ulRollover, bool ulVisited, bool ulDisabled) {
    FTObjectExtras e = extras();
    if (normal != e.hyperLinkColor || rollover != e.hyperLinkColorRollover || visited != e.hyperLinkColorVisited
        || disabled != e.hyperLinkColorDisabled) {
        e.useCustomHyperLinkColor = true;
        e.hyperLinkColor = normal;
        e.hyperLinkColorRollover = rollover;
        e.hyperLinkColorVisited = visited;
        e.hyperLinkColorDisabled = disabled;
    } else {
        e.useCustomHyperLinkColor = false;
    }
    // The parameters say "underline", the fields say "no underline": ulNormal true is stored as
    // false.
    e.noHyperlinkUlNormal = !ulNormal;
    e.noHyperlinkUlRollover = !ulRollover;
    e.noHyperlinkUlVisited = !ulVisited;
    e.noHyperlinkUlDisabled = !ulDisabled;
    setExtras(e);
}

void FTObject::ChangeShadow(bool has, fw::Color c, double offset, double blur, double transparency, double angle,
                            double size) {
    FTObjectExtras e = extras();
    e.storeShadow({has, c, offset, blur, transparency, angle, size});
    setExtras(e);
}

void FTObject::changeStyle(std::int64_t code, bool on) {
    switch (code) {
    // Code 0 ignores the flag and leaves the mark alone; codes not listed change nothing here.
    case 0:
        underline = false;
        strikeThrough = false;
        textColor = fw::rgb(0, 0, 0);
        break;
    case 3:
        underline = on;
        break;
    case 4:
        strikeThrough = on;
        break;
    default:
        break;
    }
}

void FTObject::removeHyperlinks() {
    // Fetched before anything is altered, so the exception for a missing control leaves the item
    // unchanged.
    const auto c = control();
    FTObjectExtras e = extras();
    e.hyperLink.clear();
    e.hyperLinkColor = c->defaultHyperLinkColor();
    e.hyperLinkColorDisabled = c->defaultHyperLinkColorDisabled();
    e.hyperLinkColorRollover = c->defaultHyperLinkColorRollover();
    e.hyperLinkColorVisited = c->defaultHyperLinkColorVisited();
    e.useCustomHyperLinkColor = false;
    e.noHyperlinkUlNormal = e.noHyperlinkUlRollover = e.noHyperlinkUlVisited = e.noHyperlinkUlDisabled = false;
    // The block goes only if all that remains equals kPlainExtras; a shadow, or control colours
    // other than the built-in ones, keeps it.
    setExtras(e);
}

// Attributes the style does not define are skipped, so the item keeps its own. An attribute added
// here is covered by both the update and the check.
template <class Step>
void FTObject::walkObjectStyle(const FTCharacterStyle& style, Step& step) {
    if (style.isBackgroundColorDefined())
        step(backgroundColor, style.getBackgroundColor());
    // A rare attribute is handed to the step as a copy, and stored back
    // when the step assigns.
    const auto extra = [&](auto FTObjectExtras::*field, const auto& value) {
        // A copy, since a reference from editExtras would make or detach a block even when only
        // comparing.
        auto held = extras().*field;
        step(held, value);
        if constexpr (Step::kAssigns)
            setExtra(field, held);
    };
    if (style.isOpacityDefined())
        extra(&FTObjectExtras::colorOpacity, style.getOpacity());
    if (style.isShadowDefined()) {
        fw::Color c;
        double offset = 0, blur = 0, transparency = 0, angle = 0, size = 0;
        const bool on = style.getShadow(c, offset, blur, transparency, angle, size);
        // A shadow turned off forgets its settings too (white, all 0).
        if (!on) {
            c = fw::Color::fromValue(0xFFFFFFFF);
            offset = blur = transparency = angle = size = 0;
        }
        extra(&FTObjectExtras::hasShadow, on);
        extra(&FTObjectExtras::shadowColor, c);
        extra(&FTObjectExtras::shadowOffset, offset);
        extra(&FTObjectExtras::shadowBlur, blur);
        extra(&FTObjectExtras::shadowTransparency, transparency);
        extra(&FTObjectExtras::shadowAngle, angle);
        extra(&FTObjectExtras::shadowSize, size);
    }
}
// The template's body is visible only in this source file, so a new kind of step needs its own
// line here to link.
template void FTObject::walkObjectStyle(const FTCharacterStyle&, styleWalk::Assign&);
template void FTObject::walkObjectStyle(const FTCharacterStyle&, styleWalk::Compare&);

void FTObject::updateWithStyle(const FTCharacterStyle* style) {
    if (!style)
        throw fw::NilObjectException(QStringLiteral("No character style to apply"));
    styleWalk::Assign assign;
    walkObjectStyle(*style, assign);
}

bool FTObject::keepsStyle(const FTCharacterStyle& style) const {
    // The walk hands over each defined attribute, and one difference is enough for false. A style
    // that defines none of them runs no step.
    styleWalk::Compare compare;
    // The comparing step reads the fields only.
    const_cast<FTObject*>(this)->walkObjectStyle(style, compare);
    return !compare.differs;
}

void FTObject::copyStyleData(const RTFStyleAttributes& a) {
    strikeThrough = a.strikeThrough;
    underline = a.underline;
    // Lines are taken over unconditionally, but a colour only when its flag says the RTF set one;
    // otherwise the item keeps its own.
    if (a.useForegroundColor)
        changeColor(a.textColor);
    if (a.useBackgroundColor)
        changeBackgroundColor(a.backgroundColor);
    // Last, so that what a kind measured under the old attributes is dropped once the new ones are
    // in place.
    reset();
}

} // namespace tv
