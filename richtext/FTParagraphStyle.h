#pragma once
// A named paragraph style: a character style plus after and before space,
// alignment, first-line indent, left and right margin, line spacing,
// background colour and tab stops, each with a defined flag. A paragraph that
// takes the style copies exactly what it defines.
//
//   FTParagraphStyle s(control, element);   // "a"="2" → centre, defined
#include <cstdint>

#include "richtext/FTCharacterStyle.h"

namespace tv {

class FTTabStops;

class FTParagraphStyle : public FTCharacterStyle {
public:
    FTParagraphStyle() = default;
    explicit FTParagraphStyle(const fw::Ref<FormattedTextInterface>& control);
    FTParagraphStyle(const fw::Ref<FormattedTextInterface>& control, const QString& name);
    FTParagraphStyle(const fw::Ref<FormattedTextInterface>& control, const RTFParagraphStyle& rtf);
    FTParagraphStyle(const fw::Ref<FormattedTextInterface>& control, const fw::XmlAttributeList& attributes);
    FTParagraphStyle(const fw::Ref<FormattedTextInterface>& control, const fw::XmlNode& element);
    ~FTParagraphStyle() override;

    QString className() const override { return QStringLiteral("FTParagraphStyle"); }

    // The name the default paragraph style (id 0, no name of its own) goes
    // by wherever styles are listed by name, and the name other writers give
    // their base style: "Normal", letter case ignored.
    static bool isDefaultStyleName(const QString& name) {
        return name.compare(QStringLiteral("Normal"), Qt::CaseInsensitive) == 0;
    }

    double getAfterSpace() const { return afterSpace; }
    bool isAfterSpaceDefined() const { return afterSpaceDefined; }
    void setAfterSpace(double v) { afterSpace = v, afterSpaceDefined = true; }
    std::int64_t getAlignment() const { return alignment; }
    bool isAlignmentDefined() const { return alignmentDefined; }
    void setAlignment(std::int64_t v) { alignment = v, alignmentDefined = true; }
    double getBeforeSpace() const { return beforeSpace; }
    bool isBeforeSpaceDefined() const { return beforeSpaceDefined; }
    void setBeforeSpace(double v) { beforeSpace = v, beforeSpaceDefined = true; }
    double getFirstIndent() const { return firstIndent; }
    bool isFirstIndentDefined() const { return firstIndentDefined; }
    void setFirstIndent(double v) { firstIndent = v, firstIndentDefined = true; }
    double getLeftMargin() const { return leftMargin; }
    bool isLeftMarginDefined() const { return leftMarginDefined; }
    void setLeftMargin(double v) { leftMargin = v, leftMarginDefined = true; }
    double getLineSpacing() const { return lineSpacing; }
    bool isLineSpacingDefined() const { return lineSpacingDefined; }
    void setLineSpacing(double v) { lineSpacing = v, lineSpacingDefined = true; }
    double getRightMargin() const { return rightMargin; }
    bool isRightMarginDefined() const { return rightMarginDefined; }
    void setRightMargin(double v) { rightMargin = v, rightMarginDefined = true; }
    // The stored colour when defined, else none (&hFFFFFFFF).
    fw::Color getParaBackgroundColor() const;
    bool isParaBackgroundColorDefined() const { return paraBackgroundColorDefined; }
    void setParaBackgroundColor(fw::Color c) { paraBackgroundColor = c, paraBackgroundColorDefined = true; }
    void setParaBackgroundColor();
    // The style's own list (not a copy).
    fw::Ref<FTTabStops> getTabStops() const { return tabStops; }
    bool isTabStopsDefined() const { return tabStopsDefined; }
    // Keeps that very list (sorted first with the flag), defined.
    void setTabStops(const fw::Ref<FTTabStops>& list, bool sort);
    // Reads the script form into the style's own list, defined.
    void setTabStops(const QString& script);

    void getXML(fw::XmlNode& element) const override;
    void getRTF(RTFWriter& writer) const;
    bool isSameStyle(const FTParagraphStyle& other) const;
    using FTCharacterStyle::isSameStyle;
    // Takes every attribute the other defines: the character ones as
    // FTCharacterStyle::Include does, and the paragraph ones.
    void Include(const FTParagraphStyle& other);
    using FTCharacterStyle::Include;

    double afterSpace = 0;
    bool afterSpaceDefined = false;
    std::int64_t alignment = 0;
    bool alignmentDefined = false;
    double beforeSpace = 0;
    bool beforeSpaceDefined = false;
    double firstIndent = 0;
    bool firstIndentDefined = false;
    double leftMargin = 0;
    bool leftMarginDefined = false;
    double lineSpacing = 1.0;
    bool lineSpacingDefined = false;
    double rightMargin = 0;
    bool rightMarginDefined = false;
    fw::Color paraBackgroundColor;
    bool paraBackgroundColorDefined = false;
    bool tabStopsDefined = false;
    fw::Ref<FTTabStops> tabStops;

private:
    void makeTabStops(const fw::Ref<FormattedTextInterface>& control);
};

} // namespace tv
