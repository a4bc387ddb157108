/*
 * Adds eight paragraph attributes to the character style it derives from, so that one object
 * carries a style's name, character part and paragraph part. RTFReader holds these objects in a
 * list, and its LookUpStyle goes from a key through an index to the style's name.
 */
#pragma once
// One named paragraph style of an RTF stylesheet: the character part plus the
// paragraph attributes, each with a value and a defined flag.
#include <cstdint>

#include "richtext/rtf/RTFCharacterStyle.h"

namespace tv {

class RTFParagraphStyle : public RTFCharacterStyle {
public:
    RTFParagraphStyle() = default;
    explicit RTFParagraphStyle(const QString& name) : RTFCharacterStyle(name) {}
    QString className() const override { return QStringLiteral("RTFParagraphStyle"); }

    // The last argument is the stem of the two private fields kept for the attribute: afterSpace
    // goes with afterSpace_ and afterSpaceDefined_.
    TV_RTF_ATTRIBUTE(double, AfterSpace, afterSpace)
    TV_RTF_ATTRIBUTE(std::int64_t, Alignment, alignment)
    TV_RTF_ATTRIBUTE(double, BeforeSpace, beforeSpace)
    TV_RTF_ATTRIBUTE(double, FirstIndent, firstIndent)
    TV_RTF_ATTRIBUTE(double, LeftMargin, leftMargin)
    TV_RTF_ATTRIBUTE(double, LineSpacing, lineSpacing)
    TV_RTF_ATTRIBUTE(double, RightMargin, rightMargin)
    TV_RTF_ATTRIBUTE(fw::Color, ParagraphBackgroundColor, paragraphBackgroundColor)

private:
    // Zero is also a value a style can give, so only the flag tells "set to 0" from "not given".
    double afterSpace_ = 0;
    bool afterSpaceDefined_ = false;
    // 0 is left alignment, not None (4), so this default means nothing while the flag is false.
    std::int64_t alignment_ = 0;
    bool alignmentDefined_ = false;
    double beforeSpace_ = 0;
    bool beforeSpaceDefined_ = false;
    double firstIndent_ = 0;
    bool firstIndentDefined_ = false;
    double leftMargin_ = 0;
    bool leftMarginDefined_ = false;
    double lineSpacing_ = 0;
    bool lineSpacingDefined_ = false;
    double rightMargin_ = 0;
    bool rightMarginDefined_ = false;
    // Has no initializer, so it starts as fw::Color's default constructor leaves it.
    fw::Color paragraphBackgroundColor_;
    bool paragraphBackgroundColorDefined_ = false;
};

} // namespace tv
