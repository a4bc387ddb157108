#pragma once
// A named set of character attributes. Every attribute has a defined flag: a
// style states only what it defines, and applying, comparing, merging and the
// XML form look at the flags first. The document keeps its styles in a table
// and runs and tab stops refer to a style by its id.
//
//   auto s = fw::Ref<FTCharacterStyle>::make(control, "Strong");   // new id
//   s->setBold(true);
//   s->getXML(element);   // n="Strong" sid="…" b="true"
#include <atomic>
#include <cstdint>

#include <QString>

#include "framework/core/Color.h"
#include "richtext/FTBase.h"

namespace fw {
class XmlAttributeList;
class XmlNode;
}

namespace tv {

class FTStyleRun;
class RTFCharacterStyle;
class RTFParagraphStyle;
class RTFWriter;

class FTCharacterStyle : public FTBase {
public:
    FTCharacterStyle() = default;
    explicit FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control) : FTBase(control) {}
    // The attributes of a text run, each defined (the mark only when on).
    FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control, const FTStyleRun& run);
    FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control, const RTFCharacterStyle& rtf);
    // The name and a new id; nothing defined.
    FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control, const QString& name);
    FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes);
    FTCharacterStyle(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element);
    // A copy under a new name (the source's for ""), with a new id.
    FTCharacterStyle(const FTCharacterStyle& source, const QString& name);

    QString className() const override { return QStringLiteral("FTCharacterStyle"); }

    // --- attributes ---------------------------------------------------------------------
    // The stored colour when defined, else none (&hFFFFFFFF).
    fw::Color getBackgroundColor() const;
    bool isBackgroundColorDefined() const { return backgroundColorDefined; }
    void setBackgroundColor(fw::Color c);
    // No background: &hFFFFFFFF, undefined.
    void setBackgroundColor();
    bool getBold() const { return bold; }
    bool isBoldDefined() const { return boldDefined; }
    void setBold(bool v) { bold = v, boldDefined = true; }
    std::int64_t getCharacterSpacing() const { return characterSpacing; }
    bool isCharacterSpacingDefined() const { return characterSpacingDefined; }
    void setCharacterSpacing(std::int64_t v) { characterSpacing = v, characterSpacingDefined = true; }
    QString getFontName() const { return fontName; }
    bool isFontNameDefined() const { return fontNameDefined; }
    void setFontName(const QString& v) { fontName = v, fontNameDefined = true; }
    std::int64_t getFontSize() const { return fontSize; }
    bool isFontSizeDefined() const { return fontSizeDefined; }
    void setFontSize(std::int64_t v) { fontSize = v, fontSizeDefined = true; }
    // One point up to 1000, or down to 1; the flag is left alone.
    void makeFontBigger();
    void makeFontSmaller();
    bool getItalic() const { return italic; }
    bool isItalicDefined() const { return italicDefined; }
    void setItalic(bool v) { italic = v, italicDefined = true; }
    fw::Color getMarkColor() const { return markColor; }
    // The mark's defined flag; `on` receives whether it is on.
    bool isMarkDefined(bool& on) const {
        on = markOn;
        return markColorDefined;
    }
    bool isMarkDefined() const { return markColorDefined; }
    void setMarkColor(fw::Color c) { markColor = c, markOn = true, markColorDefined = true; }
    // Defined as off (white).
    void setMarkColor() { markColor = fw::Color::fromValue(0x00FFFFFF), markOn = false, markColorDefined = true; }
    double getOpacity() const { return opacity; }
    bool isOpacityDefined() const { return opacityDefined; }
    void setOpacity(double v) { opacity = v, opacityDefined = true; }
    std::int64_t getScriptLevel() const { return scriptLevel; }
    bool isScriptLevelDefined() const { return scriptLevelDefined; }
    void setScriptLevel(std::int64_t v) { scriptLevel = v, scriptLevelDefined = true; }
    bool getStrikeThrough() const { return strikeThrough; }
    bool isStrikeThroughDefined() const { return strikeThroughDefined; }
    void setStrikeThrough(bool v) { strikeThrough = v, strikeThroughDefined = true; }
    fw::Color getTextColor() const { return textColor; }
    bool isTextColorDefined() const { return textColorDefined; }
    void setTextColor(fw::Color c) { textColor = c, textColorDefined = true; }
    bool getUnderline() const { return underline; }
    bool isUnderlineDefined() const { return underlineDefined; }
    void setUnderline(bool v) { underline = v, underlineDefined = true; }
    bool isShadowDefined() const { return shadowDefined; }
    // Whether the style defines anything an item takes from it
    // (FTStyled::updateWithStyle): without, applying it changes no item.
    bool definesCharacterAttributes() const {
        return backgroundColorDefined || boldDefined || characterSpacingDefined || fontNameDefined ||
               fontSizeDefined || italicDefined || markColorDefined || opacityDefined || scriptLevelDefined ||
               strikeThroughDefined || textColorDefined || underlineDefined || shadowDefined;
    }
    void setShadow(bool has, fw::Color color, double offset, double blur, double transparency, double angle,
                   double size);
    // The other style's seven shadow fields, defined here.
    void setShadow(const FTCharacterStyle& other);
    // The six values; the result is whether the shadow is on.
    bool getShadow(fw::Color& color, double& offset, double& blur, double& transparency, double& angle,
                   double& size) const;
    QString getStyleName() const { return styleName; }
    std::int64_t getId() const { return id; }
    void setId(std::int64_t v) {
        if (v != id && idIndexes_.count > 0)
            idMoves_.fetch_add(1, std::memory_order_relaxed);
        id = v;
    }
    // How often a style that some table's id index holds took another id
    // (FTStyleTable makes such an index again when this moved).
    static std::uint64_t idMoves() { return idMoves_.load(std::memory_order_relaxed); }

    // Defines plain text: no background, not bold, italic, struck or
    // underlined, spacing and script level 0, black.
    void setPlain();

    // --- forms --------------------------------------------------------------------------
    // Sets the style's attributes on the element: "n", "sid", then each
    // defined attribute.
    virtual void getXML(fw::XmlNode& element) const;
    // Fills an RTF stylesheet entry: the given paragraph style, or a new
    // character style appended to the writer.
    void getRTF(RTFWriter& writer, RTFParagraphStyle* paragraphStyle) const;
    // Both define the same attributes with equal values (names and ids aside).
    bool isSameStyle(const FTCharacterStyle& other) const;
    // Takes every attribute the other defines (but strike-through and opacity).
    void Include(const FTCharacterStyle& other);
    // The document's style of that name, when there is one.
    void Include(const QString& name);

private:
    template <class Style>
    friend class FTStyleTable;
    // The id indexes of style tables that hold this style; a copy of the
    // style is in none.
    struct IndexCount {
        int count = 0;
        IndexCount() = default;
        IndexCount(const IndexCount&) {}
        IndexCount& operator=(const IndexCount&) { return *this; }
    };
    mutable IndexCount idIndexes_;
    static inline std::atomic<std::uint64_t> idMoves_{0};

protected:
    // Reads the character attributes through a lookup of attribute texts.
    template <class Lookup>
    void readAttributes(const Lookup& value);

public:
    fw::Color backgroundColor;
    bool backgroundColorDefined = false;
    bool bold = false;
    bool boldDefined = false;
    std::int64_t characterSpacing = 0;
    bool characterSpacingDefined = false;
    QString fontName;
    bool fontNameDefined = false;
    std::int64_t fontSize = 0;
    bool fontSizeDefined = false;
    std::int64_t id = 0;
    bool italic = false;
    bool italicDefined = false;
    fw::Color markColor;
    bool markColorDefined = false;
    bool markOn = false;
    std::int64_t scriptLevel = 0;
    bool scriptLevelDefined = false;
    bool shadowDefined = false;
    double shadowBlur = 0;
    fw::Color shadowColor;
    double shadowOffset = 0;
    bool strikeThrough = false;
    bool strikeThroughDefined = false;
    QString styleName;
    fw::Color textColor;
    bool textColorDefined = false;
    bool underline = false;
    bool underlineDefined = false;
    double opacity = 0;
    bool opacityDefined = false;
    double shadowAngle = 0;
    double shadowTransparency = 0;
    bool shadowHas = false;
    double shadowSize = 0;
};

} // namespace tv
