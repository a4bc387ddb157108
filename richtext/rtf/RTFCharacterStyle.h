#pragma once
// One named character style between a document's style tables and an RTF
// stylesheet. Every formatting attribute has a value and a defined flag:
// its setter stores the value and sets the flag, also for a zero value, and
// nothing clears it; an attribute not defined is left to what the style is
// applied over. The name, the number and the shadow details have no flag
// (setShadow's flag governs the shadow colour too).
//
//   RTFCharacterStyle s(QStringLiteral("Emphasis"));
//   s.setBold(false);      // isBoldDefined() is now true
//   RTFCharacterStyle run(readerState);   // a converter: every attribute but
//                                         // the colours and the shadow defined
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"

namespace fw {
class Dictionary;
}

namespace tv {

class RTFStyleAttributes;
class RTFWriter;

class RTFCharacterStyle : public fw::Object {
public:
    RTFCharacterStyle() = default;
    // A style of that name with nothing defined.
    explicit RTFCharacterStyle(const QString& name) : styleName_(name) {}
    // The reader's character state as a style without a name: bold, spacing,
    // font name, size, italic, script level, strike-through and underline
    // defined, the two colours only where the state uses them, no shadow.
    explicit RTFCharacterStyle(const RTFStyleAttributes& attributes);
    QString className() const override { return QStringLiteral("RTFCharacterStyle"); }

    std::int64_t getStyleNumber() const { return styleNumber_; }
    void setStyleNumber(std::int64_t n) { styleNumber_ = n; }
    QString getStyleName() const { return styleName_; }
    void SetStyleName(const QString& name) { styleName_ = name; }

#define TV_RTF_ATTRIBUTE(Type, Name, field)                                                                        \
    Type get##Name() const { return field##_; }                                                                    \
    bool is##Name##Defined() const { return field##Defined_; }                                                     \
    void set##Name(Type v) {                                                                                       \
        field##_ = v;                                                                                              \
        field##Defined_ = true;                                                                                    \
    }
#define TV_RTF_VALUE(Type, Name, field)                                                                            \
    Type get##Name() const { return field##_; }                                                                    \
    void set##Name(Type v) { field##_ = v; }
    TV_RTF_ATTRIBUTE(fw::Color, BackgroundColor, backgroundColor)
    TV_RTF_ATTRIBUTE(bool, Bold, bold)
    TV_RTF_ATTRIBUTE(QString, FontName, fontName)
    TV_RTF_ATTRIBUTE(std::int64_t, FontSize, fontSize)
    TV_RTF_ATTRIBUTE(std::int64_t, CharacterSpacing, characterSpacing)
    TV_RTF_ATTRIBUTE(bool, Italic, italic)
    TV_RTF_ATTRIBUTE(bool, StrikeThrough, strikeThrough)
    TV_RTF_ATTRIBUTE(std::int64_t, ScriptLevel, scriptLevel)
    TV_RTF_ATTRIBUTE(fw::Color, TextColor, textColor)
    TV_RTF_ATTRIBUTE(bool, Underline, underline)
    TV_RTF_ATTRIBUTE(bool, Shadow, shadow)
    TV_RTF_VALUE(double, ShadowBlur, shadowBlur)
    TV_RTF_VALUE(fw::Color, ShadowColor, shadowColor)
    TV_RTF_VALUE(double, ShadowOffset, shadowOffset)
    TV_RTF_VALUE(double, ShadowOpacity, shadowOpacity)
    TV_RTF_VALUE(double, ShadowAngle, shadowAngle)
    // No shadow size is kept: always 0.
    double getShadowSize() const { return 0; }

    // Sets the entry keyed by RTFUtilities::colorToString of each defined
    // colour to the empty text: background, text, then shadow colour (under
    // the shadow's flag).
    virtual void findColors(fw::Dictionary& colors) const;

protected:
    std::int64_t styleNumber_ = 0;
    QString styleName_;
    fw::Color backgroundColor_;
    bool backgroundColorDefined_ = false;
    bool bold_ = false;
    bool boldDefined_ = false;
    QString fontName_;
    bool fontNameDefined_ = false;
    std::int64_t fontSize_ = 0;
    bool fontSizeDefined_ = false;
    std::int64_t characterSpacing_ = 0;
    bool characterSpacingDefined_ = false;
    bool italic_ = false;
    bool italicDefined_ = false;
    bool strikeThrough_ = false;
    bool strikeThroughDefined_ = false;
    std::int64_t scriptLevel_ = 0;
    bool scriptLevelDefined_ = false;
    fw::Color textColor_;
    bool textColorDefined_ = false;
    bool underline_ = false;
    bool underlineDefined_ = false;
    bool shadow_ = false;
    bool shadowDefined_ = false;
    double shadowBlur_ = 0;
    fw::Color shadowColor_;
    double shadowOffset_ = 0;
    double shadowOpacity_ = 0;
    double shadowAngle_ = 0;
};

} // namespace tv
