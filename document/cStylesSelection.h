#pragma once
// The common format of what is selected in a formatted-text control: one
// paragraph style whose values are those of the selected text and
// paragraphs, and whose defined flags say which attributes have one single
// value throughout. With a caret only it describes the caret's paragraph and
// the character format typing would use. A scratch value: made, gathered
// once, read and dropped; it never enters a document's tables.
//
//   auto s = fw::Ref<cStylesSelection>::make(control);
//   s->getSelectionStyle();
//   if (s->isBoldDefined()) … s->getBold();
#include <cstdint>

#include "richtext/FTParagraphStyle.h"

namespace tv {

class FTParagraph;
class FTStyled;

class cStylesSelection : public FTParagraphStyle {
public:
    explicit cStylesSelection(const fw::Ref<FormattedTextInterface>& control) : FTParagraphStyle(control) {}

    QString className() const override { return QStringLiteral("cStylesSelection"); }

    // The entry: the control's selection, or its caret. A control without a
    // document, or a caret without a paragraph, gathers nothing.
    void getSelectionStyle();
    // One paragraph's attributes and, unless skipItems, its styled items'.
    void getSelectionStyle(const FTParagraph& paragraph, bool skipItems, bool& paragraphSeen, bool& runSeen);
    // One styled item's character attributes.
    void getSelectionStyle(const FTStyled& item, bool& runSeen);
    // Every character attribute from the style bound for typing; the
    // character style's id from the run, when there is one.
    void getSelectionStyle(const FTCharacterStyle& bound, const FTStyled* run);

    std::int64_t characterStyle = 0;
    bool characterStyleDefined = false;
    std::int64_t paragraphStyle = 0;
    bool paragraphStyleDefined = false;
    bool shadowHasDefined = false;
    bool shadowOffsetDefined = false;
    bool shadowTransparencyDefined = false;
    bool shadowColorDefined = false;
    bool shadowBlurDefined = false;
    bool shadowAngleDefined = false;
    bool shadowSizeDefined = false;
};

} // namespace tv
