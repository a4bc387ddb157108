// A named style built from the panel: each ticked definition box sets its
// feature from the matching control; the tab stops come from the ruler.
#include <cmath>
#include <limits>

#include "document/ui/FPane.h"
#include "document/ui/SubSup.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextField.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStops.h"
#include "richtext/FTUtilities.h"
#include "text/ui/Swatch.h"
#include "util/NumU.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

namespace {

std::int64_t wholeOf(double v) {
    if (std::isnan(v))
        return 0;
    // Toward zero, held to the integers' range.
    constexpr double top = 9.2e18;
    if (v >= top)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -top)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(std::trunc(v));
}

} // namespace

std::int64_t ccStyles::readInteger(const QString& text) { return wholeOf(fw::val(text)); }

std::optional<std::int64_t> ccStyles::readWhole(QWidget& field) {
    if (const auto v = fw::readNumberField(field))
        return wholeOf(*v);
    return std::nullopt;
}

void ccStyles::keepUnlistedFont(FTCharacterStyle& made, const FTCharacterStyle& stored) const {
    if (FontDefCB->value() && FontPM->listIndex() < 0 && stored.isFontNameDefined())
        made.setFontName(stored.getFontName());
}

void ccStyles::defineCharacterStyle(FTCharacterStyle& style) {
    // No row chosen: a font the menu does not list, kept as it is.
    if (FontDefCB->value() && FontPM->listIndex() >= 0)
        style.setFontName(GeneralU::GetFontMenuFont(*FontPM));
    // A feature whose number is refused (said why beside its field) is left
    // out of the style, as is a size or spacing never read.
    if (SizeDefCB->value())
        if (const auto size = readWhole(*FontSizeCMB))
            style.setFontSize(*size);
    if (charspacingDefCB->value())
        if (const auto spacing = readWhole(*CharSpacingCMB))
            style.setCharacterSpacing(*spacing);
    if (TransparencyDefCB->value())
        if (const auto percent = fw::readNumberField(*TransparencyCMB))
            style.setOpacity(std::clamp(*percent, 0.0, 100.0));
    if (ShadowDefCB->value())
        if (const auto shadow = readShadow()) {
            const auto& [offset, blur, transparency, angle, size] = *shadow;
            style.setShadow(shadowHasCB->value(), shadowCol->GetColor(), offset, blur, transparency, angle, size);
        }
    if (ColorDefCB->value())
        style.setTextColor(textcol->GetColor());
    if (boldDefCB->value())
        style.setBold(boldCB->value());
    if (italicDefCB->value())
        style.setItalic(italicCB->value());
    if (underlineDefCB->value())
        style.setUnderline(underlineCB->value());
    if (strikethroughDefCB->value())
        style.setStrikeThrough(strikethroughCB->value());
    if (scriptDefCB->value())
        style.setScriptLevel(subsupctl->GetScript());
    if (BackDefCB->value())
        style.setBackgroundColor(textbackcol->GetColor());
}

void ccStyles::defineParagraphStyle(FTParagraphStyle& style) {
    defineCharacterStyle(style);
    if (AlignDefCB->value())
        for (int i = 0; i < 3; ++i)
            if (segAlignment->selected(i)) {
                style.setAlignment(i + 1);
                break;
            }
    // The bounds of the direct commands and of the reader, so that what is
    // stored is what reopens: a spacing outside 1 … 10 lines is single
    // spacing, as the spacing command makes it while a style is edited;
    // margins and an indent that leave the text no room on the page, or
    // spaces that are no finite number or beyond the page's height, are not
    // taken, as the margin command refuses them.
    // A number refused (said why beside its field) is no finite number here:
    // what it belongs to is not taken.
    if (SpaceDefCB->value())
        if (const auto typed = fw::readNumberField(*LineSpacingCMB)) {
            const double spacing = NumU::RoundDP(*typed, 2);
            style.setLineSpacing(spacing >= FTUtilities::kMinLineSpacing && spacing <= FTUtilities::kMaxLineSpacing
                                     ? spacing
                                     : 1);
        }
    const auto inches = [](fw::CheckBox* box, fw::TextField* field) {
        if (!box->value())
            return 0.0;
        const auto points = fw::readNumberField(*field);
        return points ? NumU::PtToInch(*points, 2) : std::numeric_limits<double>::quiet_NaN();
    };
    const double indent = inches(IndentDefCB, indentTxt), left = inches(LeftDefCB, leftTxt),
                 right = inches(RightDefCB, rightTxt);
    // Without a page (no pane) only the finite numbers are taken.
    const FPane* pane = ftc();
    const bool page = pane && pane->getDoc();
    if (page ? pane->isValidParagraphMargins(left, right, indent)
             : std::isfinite(left) && std::isfinite(right) && std::isfinite(indent)) {
        if (IndentDefCB->value())
            style.setFirstIndent(indent);
        if (LeftDefCB->value())
            style.setLeftMargin(left);
        if (RightDefCB->value())
            style.setRightMargin(right);
    }
    // The two spaces do not depend on each other: each is taken or refused
    // on its own, so a refused space before leaves the space after defined.
    const auto spaceFits = [&](double v) { return page ? pane->isValidParagraphSpaces(v, 0) : std::isfinite(v); };
    if (const double before = inches(BeforeDefCB, beforeTxt); BeforeDefCB->value() && spaceFits(before))
        style.setBeforeSpace(before);
    if (const double after = inches(AfterDefCB, afterTxt); AfterDefCB->value() && spaceFits(after))
        style.setAfterSpace(after);
    if (ParaBackDefCB->value())
        style.setParaBackgroundColor(paragraphbackcol->GetColor());
    if (TSDefCB->value())
        if (cTabRule* rule = getTabRule())
            if (const auto stops = rule->getTabStops())
                style.setTabStops(stops->cloneList(), true);
}

} // namespace tv
