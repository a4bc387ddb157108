#pragma once
// One named character style between a document's style tables and an RTF
// stylesheet. Every attribute has a value and a defined flag; each setter
// stores its value and marks it defined.
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"

namespace tv {

class RTFCharacterStyle : public fw::Object {
public:
    RTFCharacterStyle() = default;
    // A style of that name with nothing defined.
    explicit RTFCharacterStyle(const QString& name) : styleName_(name) {}
    QString className() const override { return QStringLiteral("RTFCharacterStyle"); }

    std::int64_t getStyleNumber() const { return styleNumber_; }
    void setStyleNumber(std::int64_t n) { styleNumber_ = n; }
    QString getStyleName() const { return styleName_; }

#define TV_RTF_ATTRIBUTE(Type, Name, field)                                                                        \
    Type get##Name() const { return field##_; }                                                                    \
    bool is##Name##Defined() const { return field##Defined_; }                                                     \
    void set##Name(Type v) {                                                                                       \
        field##_ = v;                                                                                              \
        field##Defined_ = true;                                                                                    \
    }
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
};

} // namespace tv
