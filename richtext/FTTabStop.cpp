/*
 * Keeps the four values of one tab stop and turns them into its XML text, its display texts and
 * the colours it is drawn in. The character style is held only as an id and looked up through
 * doc() when a name or colour is asked for, so those results depend on the document the stop is
 * bound to. appendXML writes the form that FTTabStops::decodeXML reads back, with the bare id,
 * while str and strLong build on code, label and styleText and show the style's name.
 */
#include "richtext/FTTabStop.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTUtilities.h"
#include "util/StringU.h"

namespace tv {

// The values are stored as given. FTTabStops::add and its decoders check that the position is
// finite before they make a stop.
FTTabStop::FTTabStop(const fw::Ref<FormattedTextInterface>& control, double position, std::int64_t kind,
                     const QString& subType, std::int64_t style)
    : FTBase(control), mSubType(subType), mPosition(position), mType(kind), mStyle(style) {}

FTTabStop::FTTabStop(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTDocument>& document,
                     double position, std::int64_t kind, const QString& subType, std::int64_t style)
    : FTBase(control, document), mSubType(subType), mPosition(position), mType(kind), mStyle(style) {}

// These characters separate things in the text forms: a blank the stops in XML, a comma the stops
// in the script form, a colon the fields in both. An empty leader is allowed.
bool FTTabStop::isLeaderAllowed(const QString& leader) {
    return !leader.contains(QLatin1Char(' ')) && !leader.contains(QLatin1Char(':'))
           && !leader.contains(QLatin1Char(','));
}

fw::Ref<FTBase> FTTabStop::clone() const {
    return cloneStop();
}

fw::Ref<FTTabStop> FTTabStop::cloneStop() const {
    // The clone is bound to the same control and document, so its style id is looked up in the
    // same place.
    auto s = fw::Ref<FTTabStop>::make(parentControl(), doc(), mPosition, mType, mSubType, mStyle);
    copy(*s);
    return s;
}

double FTTabStop::getAll(std::int64_t& kind, QString& subType, std::int64_t& style) const {
    kind = mType;
    subType = mSubType;
    style = mStyle;
    return mPosition;
}

// Takes over the four values only. This stop keeps its own control and document, so the copied
// style id is from now on looked up there.
void FTTabStop::setAll(const FTTabStop& other) {
    mType = other.mType;
    mPosition = other.mPosition;
    mSubType = other.mSubType;
    mStyle = other.mStyle;
}

bool FTTabStop::same(const FTTabStop& other) const {
    // The positions are compared as doubles without a tolerance: a stop moved to 0.1 + 0.2 is not
    // the same as one set to 0.3.
    return mPosition == other.mPosition && mType == other.mType && mStyle == other.mStyle
           && fw::sameText(mSubType, other.mSubType);
}

fw::Color FTTabStop::getColor() const {
    if (mStyle == 0)
        return fw::Color::fromValue(0);
    const auto d = doc();
    const auto style = d ? d->getCharacterStyle(mStyle) : fw::Ref<FTCharacterStyle>();
    // A stop without a document and an id the document does not know both end in the same colour
    // as style 0.
    return style ? style->getTextColor() : fw::Color::fromValue(0);
}

fw::Color FTTabStop::getBackColor() const {
    // This value stands for no fill, and is also the answer when the document or the style is not
    // found.
    const auto none = fw::Color::fromValue(0xFFFFFFFF);
    if (mStyle == 0)
        return none;
    const auto d = doc();
    const auto style = d ? d->getCharacterStyle(mStyle) : fw::Ref<FTCharacterStyle>();
    return style ? style->getBackgroundColor() : none;
}

QString FTTabStop::getXML() const {
    QString s;
    appendXML(s);
    return s;
}

void FTTabStop::appendXML(QString& out) const {
    out += fw::str(mType);
    out += QLatin1Char(':');
    FTUtilities::appendLength(out, mPosition);
    const QString sub = StringU::XMLEsc(mSubType, true);
    // The sub-type field is written even when empty if a style follows, because fields are read by
    // their place: kind 1 at 0.5 with style 7 gives "1:0.5::7". Without either, the text ends
    // after the position.
    if (mStyle > 0 || !sub.isEmpty()) {
        out += QLatin1Char(':');
        out += sub;
    }
    if (mStyle > 0) {
        out += QLatin1Char(':');
        out += fw::str(mStyle);
    }
}

QString FTTabStop::code() const {
    switch (mType) {
    case 1:
        return QStringLiteral("L");
    case 2:
        return QStringLiteral("C");
    case 3:
        return QStringLiteral("R");
    case 4:
        return QStringLiteral("D");
    case 5:
        if (mSubType.isEmpty())
            return QStringLiteral("B");
        // The match ignores letter case and the result is upper case, so "bl" and "Bl" both give
        // "BL". Another sub-type gives no code, and str then leaves that part out.
        for (const char* c : {"bl", "br", "rl", "rr"})
            if (fw::sameText(mSubType, QLatin1String(c)))
                return QString::fromLatin1(c).toUpper();
        return {};
    default:
        return {};
    }
}

QString FTTabStop::label() const {
    switch (mType) {
    case 1:
        return QStringLiteral("Left");
    case 2:
        return QStringLiteral("Center");
    case 3:
        return QStringLiteral("Right");
    case 4:
        return QStringLiteral("Decimal");
    case 5: {
        if (mSubType.isEmpty())
            return QStringLiteral("Bar");
        static const char* const codes[][2] = {
            {"bl", "Box begin"}, {"br", "Box end"}, {"rl", "Rule begin"}, {"rr", "Rule end"}};
        for (const auto& c : codes)
            if (fw::sameText(mSubType, QLatin1String(c[0])))
                return QString::fromLatin1(c[1]);
        return {};
    }
    default:
        return {};
    }
}

QString FTTabStop::styleText() const {
    const auto d = doc();
    const auto style = d ? d->getCharacterStyle(mStyle) : fw::Ref<FTCharacterStyle>();
    // An id that cannot be resolved stays visible, as in "7 unknown". str and strLong call this
    // only for ids above 0.
    return style ? style->getStyleName() : fw::str(mStyle) + QStringLiteral(" unknown");
}

QString FTTabStop::styleName() const {
    const auto d = mStyle > 0 ? doc() : fw::Ref<FTDocument>();
    const auto style = d ? d->getCharacterStyle(mStyle) : fw::Ref<FTCharacterStyle>();
    return style ? style->getStyleName() : QString();
}

QString FTTabStop::str(const QString& separator) const {
    QStringList parts{FTUtilities::lengthToString(mPosition)};
    const QString c = code();
    if (!c.isEmpty())
        parts << c;
    // An empty leader still takes its place, so the style name stays fourth: kind 4 at 3 with a
    // style gives "3:D::" and the name. For bars the code already tells the sub-type.
    if (mType != 5)
        parts << mSubType.repeated(3);
    if (mStyle >= 1)
        parts << styleText();
    return parts.join(separator);
}

QString FTTabStop::strLong(const QString& separator, bool shortForm) const {
    QStringList parts;
    const QString l = label();
    // Only kinds 1 to 4 get the added words: "Decimal tab stop", but plain "Box begin".
    if (!l.isEmpty())
        parts << (!shortForm && mType >= 1 && mType <= 4 ? l + QStringLiteral(" tab stop") : l);
    if (mType != 5 && !mSubType.isEmpty())
        parts << (shortForm ? QString() : QStringLiteral("Leader ")) + mSubType.repeated(5);
    if (mStyle > 0)
        parts << (shortForm ? QString() : QStringLiteral("Style ")) + styleText();
    // The long form leaves the position out; the short form puts it last.
    if (shortForm)
        parts << FTUtilities::lengthToString(mPosition);
    return parts.join(separator);
}

} // namespace tv
