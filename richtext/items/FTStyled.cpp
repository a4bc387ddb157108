#include "richtext/items/FTStyled.h"

#include "richtext/FormattedTextInterface.h"

namespace tv {

QString FTStyled::font() const {
    if (!fontName_.isEmpty())
        return fontName_;
    const auto control = parentControl();
    return control ? control->checkFontName(fontName_) : fontName_;
}

double FTStyled::fontSize() const {
    if (fontSize_ >= 1)
        return fontSize_;
    const auto control = parentControl();
    return control ? control->DefaultFontSize() : fontSize_;
}

} // namespace tv
