#pragma once
// The RTF reader's character state in force: what the control words of the
// current group have set. The state owns its font.
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"
#include "richtext/rtf/RTFFont.h"

namespace tv {

class RTFStyleAttributes : public fw::Object {
public:
    RTFStyleAttributes() : font(fw::Ref<RTFFont>::make()) {}
    QString className() const override { return QStringLiteral("RTFStyleAttributes"); }

    fw::Color backgroundColor;
    bool bold = false;
    std::int64_t characterSpacing = 0;
    std::int64_t characterStyle = 0;
    fw::Ref<RTFFont> font;
    std::int64_t fontSize = 0;
    QString hyperlink;
    bool italic = false;
    std::int64_t scriptLevel = 0;
    bool shadow = false;
    double shadowBlur = 0;
    fw::Color shadowColor;
    double shadowX = 0;
    double shadowOpacity = 0;
    bool strikeThrough = false;
    fw::Color textColor;
    bool underline = false;
    std::int64_t unicodeSkipCount = 1;
    bool useBackgroundColor = false;
    bool useForegroundColor = false;
    double shadowY = 0;

    // Declared for the RTF reader: the reset values, and a copy of another
    // state but its script level.
    void reset();
    void setStyle(const RTFStyleAttributes& other);
};

} // namespace tv
