#pragma once
// The RTF reader's character state in force: font, size, emphasis, colours,
// script level, shadow, link target and the Unicode fallback count. The
// reader keeps one and changes it in place; the builder reads it while an
// event runs. The state owns its font: what the font table hands out is
// always a copy, so a reset of this font never touches the table.
//
//   RTFStyleAttributes a;        // the initial values (black background, unused)
//   a.reset();                   // the reset values (white background); script
//                                // level and fallback count kept
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "framework/core/Variant.h"
#include "richtext/rtf/RTFFont.h"

namespace tv {

// The character state's values but its font: what a group's "{" saves and
// its "}" gives back, copied as plain values (the reader's saved states are
// these, not states with a font object each).
struct RTFCharacterValues {
    fw::Color backgroundColor;
    bool bold = false;
    std::int64_t characterSpacing = 0;
    std::int64_t characterStyle = 0;
    std::int64_t fontSize = 0;   // points; 0: none given (see fontSizeInForce)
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
};

class RTFStyleAttributes : public fw::Object, public RTFCharacterValues {
public:
    RTFStyleAttributes() : font(fw::Ref<RTFFont>::make()) {}
    // A new state (with a font of its own) holding the other's values but
    // its script level, as setStyle copies them.
    static RTFStyleAttributes from(const RTFStyleAttributes& other);
    RTFStyleAttributes(const RTFStyleAttributes& other) : fw::Object(other), font(fw::Ref<RTFFont>::make()) {
        assign(other);
    }
    // Moved: the font goes along, no new one is made. The state moved from
    // keeps no font and is only destroyed.
    RTFStyleAttributes(RTFStyleAttributes&& other) noexcept : fw::Object(other), font(other.font) {
        assign(other);   // the font is that same font: its fields stay
        other.font = nullptr;
    }
    RTFStyleAttributes& operator=(const RTFStyleAttributes& other) {
        assign(other);
        return *this;
    }
    QString className() const override { return QStringLiteral("RTFStyleAttributes"); }

    fw::Ref<RTFFont> font;

    // RTF's size where no "\fs" is in force (or "\fs0"): "\fs24", 12 points,
    // as word processors read it, not the size a control gives its own text.
    static constexpr std::int64_t kDefaultFontSize = 12;
    // The size in force, in points.
    std::int64_t fontSizeInForce() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }

    // Every field to its reset value; the script level and the fallback
    // count keep theirs, and the font object is kept and emptied in place.
    void reset();
    // Copies every field of the other state but the script level; the font
    // is copied into this state's own font object.
    void setStyle(const RTFStyleAttributes& other);
    // Copies every field, the script level included (a C++ copy).
    void assign(const RTFStyleAttributes& other);
    // The font's name and character set ("" and -1 without a font), and
    // both set into this state's own font object (made when it has none):
    // a copy of the state is its values and these two.
    QString fontName() const { return font ? font->font : QString(); }
    std::int64_t fontCharacterSet() const { return font ? font->characterSet : -1; }
    void setFont(const QString& name, std::int64_t characterSet);
};

} // namespace tv
