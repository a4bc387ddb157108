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

FTObject::FTObject(const fw::Ref<FormattedTextInterface>& control, bool newId) {
    if (newId)
        id_ = FTUtilities::getNewID();
    setParent(control);
}

fw::Ref<FormattedTextInterface> FTObject::control() const {
    const auto c = parentControl();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("The item has no control"));
    return c;
}

QString FTObject::encodeShadow(bool on, fw::Color color, double offset, double blur, double transparency,
                               double angle, double size) {
    const auto number = [](double v) { return fw::str(FTUtilities::requireFinite(v, "shadow value")); };
    return QStringList{on ? QStringLiteral("t") : QStringLiteral("f"), FTUtilities::colorToString(color),
                       number(offset), number(blur), number(transparency), number(angle), number(size)}
        .join(QLatin1Char(' '));
}

ShadowValues FTObject::decodeShadow(const QString& text) {
    // A stored text with fewer than seven fields used to stop the whole
    // document from opening; the missing fields now keep their defaults.
    const auto fields = QStringView(text).split(QLatin1Char(' '));
    auto number = [&](int i) {
        if (i >= fields.size())
            return 0.0;
        return FTUtilities::storedShadowNumber(fw::val(fields[i]));
    };
    ShadowValues s;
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
    return const_cast<FTObject*>(this)->sharedAs<FTBase>();
}

void FTObject::copy(FTBase& targetBase) const {
    if (auto* target = dynamic_cast<FTObject*>(&targetBase))
        copyTo(*target);
    else
        FTBase::copy(targetBase);
}

void FTObject::copyTo(FTObject& targetObject) const {
    FTBase::copy(targetObject);
    FTObject* const target = &targetObject;
    target->startPosition_ = startPosition_;
    target->endPosition_ = endPosition_;
    target->id_ = id_;
    target->trimSide_ = trimSide_;
    target->backgroundColor = backgroundColor;
    target->textColor = textColor;
    target->markColor = markColor;
    target->marked = marked;
    target->strikeThrough = strikeThrough;
    target->underline = underline;
    target->selectX_ = selectX_;
    target->selectY_ = selectY_;
    target->selectWidth_ = selectWidth_;
    target->selectHeight_ = selectHeight_;
    target->HyperLink = HyperLink;
    target->inNewWindow = inNewWindow;
    target->hyperLinkColor = hyperLinkColor;
    target->hyperLinkColorDisabled = hyperLinkColorDisabled;
    target->hyperLinkColorRollover = hyperLinkColorRollover;
    target->hyperLinkColorVisited = hyperLinkColorVisited;
    target->useCustomHyperLinkColor = useCustomHyperLinkColor;
    target->noHyperlinkUlNormal = noHyperlinkUlNormal;
    target->noHyperlinkUlRollover = noHyperlinkUlRollover;
    target->noHyperlinkUlVisited = noHyperlinkUlVisited;
    target->noHyperlinkUlDisabled = noHyperlinkUlDisabled;
    target->colorOpacity = colorOpacity;
    target->hasShadow = hasShadow;
    target->shadowColor = shadowColor;
    target->shadowOffset = shadowOffset;
    target->shadowBlur = shadowBlur;
    target->shadowTransparency = shadowTransparency;
    target->shadowAngle = shadowAngle;
    target->shadowSize = shadowSize;
}

// --- place and text ----------------------------------------------------------------------------

void FTObject::setPosition(std::int64_t pos) {
    startPosition_ = pos;
    endPosition_ = pos + getLength() - 1;
}

void FTObject::setTrimSide(std::int64_t side) {
    trimSide_ = side;
    reset();
}

QString FTObject::getText(bool placeholder) const {
    return placeholder ? QString(QChar(u'\0')) : QStringLiteral(" ");
}

QString FTObject::getText(std::int64_t, std::int64_t) const {
    return QStringLiteral(" ");
}

QString FTObject::getCharacter(std::int64_t) const {
    return QStringLiteral("@");
}

void FTObject::dump(QStringList& lines) const {
    lines << QStringLiteral("Start Position: %1").arg(startPosition_)
          << QStringLiteral("End Position: %1").arg(endPosition_);
}

// --- attribute changes -------------------------------------------------------------------------

void FTObject::ChangeHyperLinkColor(fw::Color normal, fw::Color rollover, fw::Color visited, fw::Color disabled,
                                    bool ulNormal, bool ulRollover, bool ulVisited, bool ulDisabled) {
    if (normal != hyperLinkColor || rollover != hyperLinkColorRollover || visited != hyperLinkColorVisited
        || disabled != hyperLinkColorDisabled) {
        useCustomHyperLinkColor = true;
        hyperLinkColor = normal;
        hyperLinkColorRollover = rollover;
        hyperLinkColorVisited = visited;
        hyperLinkColorDisabled = disabled;
    } else {
        useCustomHyperLinkColor = false;
    }
    noHyperlinkUlNormal = !ulNormal;
    noHyperlinkUlRollover = !ulRollover;
    noHyperlinkUlVisited = !ulVisited;
    noHyperlinkUlDisabled = !ulDisabled;
}

void FTObject::ChangeShadow(bool has, fw::Color c, double offset, double blur, double transparency, double angle,
                            double size) {
    hasShadow = has;
    shadowColor = c;
    shadowOffset = FTUtilities::storedShadowNumber(offset);
    shadowBlur = FTUtilities::storedShadowNumber(blur);
    shadowTransparency = FTUtilities::storedShadowNumber(transparency);
    shadowAngle = FTUtilities::storedShadowNumber(angle);
    shadowSize = FTUtilities::storedShadowNumber(size);
}

void FTObject::changeStyle(std::int64_t code, bool on) {
    switch (code) {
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
    const auto c = control();
    HyperLink.clear();
    hyperLinkColor = c->defaultHyperLinkColor();
    hyperLinkColorDisabled = c->defaultHyperLinkColorDisabled();
    hyperLinkColorRollover = c->defaultHyperLinkColorRollover();
    hyperLinkColorVisited = c->defaultHyperLinkColorVisited();
    useCustomHyperLinkColor = false;
    noHyperlinkUlNormal = noHyperlinkUlRollover = noHyperlinkUlVisited = noHyperlinkUlDisabled = false;
}

template <class Step>
void FTObject::walkObjectStyle(const FTCharacterStyle& style, Step& step) {
    if (style.isBackgroundColorDefined())
        step(backgroundColor, style.getBackgroundColor());
    if (style.isOpacityDefined())
        step(colorOpacity, style.getOpacity());
    if (style.isShadowDefined()) {
        fw::Color c;
        double offset = 0, blur = 0, transparency = 0, angle = 0, size = 0;
        const bool on = style.getShadow(c, offset, blur, transparency, angle, size);
        // A shadow turned off forgets its settings too (white, all 0).
        if (!on) {
            c = fw::Color::fromValue(0xFFFFFFFF);
            offset = blur = transparency = angle = size = 0;
        }
        step(hasShadow, on);
        step(shadowColor, c);
        step(shadowOffset, offset);
        step(shadowBlur, blur);
        step(shadowTransparency, transparency);
        step(shadowAngle, angle);
        step(shadowSize, size);
    }
}
template void FTObject::walkObjectStyle(const FTCharacterStyle&, styleWalk::Assign&);
template void FTObject::walkObjectStyle(const FTCharacterStyle&, styleWalk::Compare&);

void FTObject::updateWithStyle(const FTCharacterStyle* style) {
    if (!style)
        throw fw::NilObjectException(QStringLiteral("No character style to apply"));
    styleWalk::Assign assign;
    walkObjectStyle(*style, assign);
}

bool FTObject::keepsStyle(const FTCharacterStyle& style) const {
    styleWalk::Compare compare;
    // The comparing step reads the fields only.
    const_cast<FTObject*>(this)->walkObjectStyle(style, compare);
    return !compare.differs;
}

void FTObject::copyStyleData(const RTFStyleAttributes& a) {
    strikeThrough = a.strikeThrough;
    underline = a.underline;
    if (a.useForegroundColor)
        changeColor(a.textColor);
    if (a.useBackgroundColor)
        changeBackgroundColor(a.backgroundColor);
    reset();
}

} // namespace tv
