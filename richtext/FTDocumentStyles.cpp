// Replacing the style tables whole, reading the selection aloud, and the
// document's equality.
#include "framework/core/Speech.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"

namespace tv {

void FTDocument::setCharacterStyles(const std::vector<fw::Ref<FTCharacterStyle>>& styles) {
    characterStyles_ = styles;
}

void FTDocument::setParagraphStyles(const std::vector<fw::Ref<FTParagraphStyle>>& styles) {
    paragraphStyles_ = styles;
}

void FTDocument::setDefaultParagraphStyle(const fw::Ref<FTParagraphStyle>& style) {
    defaultParagraphStyle = style;
}

void FTDocument::Speak() {
    if (!isSelected())
        return;
    fw::Ref<FTInsertionOffset> start, end;
    getSelectionRange(start, end);
    fw::say(getText(*start, *end), true);
}

std::int64_t FTDocument::operator_compare(const FTDocument* other) const {
    if (!other || other->getParagraphCount() != getParagraphCount())
        return -1;
    for (std::int64_t i = 0; i < getParagraphCount(); ++i) {
        const auto mine = getParagraph(i);
        const auto theirs = other->getParagraph(i);
        if (!theirs)
            return -1;
        // The paragraph comparison merges equal runs first: it works on
        // copies, so neither document changes.
        const auto a = mine->cloneParagraph(false);
        const auto b = theirs->cloneParagraph(false);
        if (a->operator_compare(b) != 0)
            return -1;
    }
    return 0;
}

} // namespace tv
