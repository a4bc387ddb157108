// The edited style in words, from the ticked boxes and the controls' values.
#include "document/ui/SubSup.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStops.h"
#include "text/ui/Swatch.h"
#include "util/GeneralUColours.h"
#include "util/StringU.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

// Builds a comma-separated description of the style being edited and puts it in FormatTxt. An
// attribute is considered only while its own DefCB box is ticked, so an unticked one is left out
// rather than described as off. Character attributes come first, then paragraph ones if bPara is
// set, and the order of the blocks is the order of the words. Values come from the controls as
// they stand, except that the font can fall back to the current style and the tab stops come from
// the tab rule.
void ccStyles::ShowStyleText() {
    QStringList parts;
    // A text the field's reader would refuse is shown as it stands, never
    // as the number up to its first mark.
    auto number = [](const fw::ComboBox* box) {
        // Blanks around the entry are dropped before both the check and the display. The box
        // itself says whether it takes fractions, so the check here follows the same rule as the
        // field.
        const QString typed = box->text().trimmed();
        const bool fraction = fw::numberFieldTakes(*box) == fw::NumberTakes::Fraction;
        return fw::typedNumberRefusal(typed, fraction).isEmpty() ? fw::str(fw::valTyped(typed)) : typed;
    };
    if (FontDefCB->value()) {
        // A font the menu does not list (one not installed) shows no row:
        // the style's own font is named, and never an empty part.
        QString font = GeneralU::GetFontMenuFont(*FontPM);
        if (font.isEmpty()) {
            // The paragraph style stands in when bPara is set, the character style otherwise. The
            // explicit conversion gives both branches of the conditional one Ref type.
            const fw::Ref<FTCharacterStyle> shown =
                bPara ? fw::Ref<FTCharacterStyle>(getCurrentParaStyle()) : getCurrentCharStyle();
            // With no current style, or one that defines no font name, font stays empty and no
            // part is added even though the box is ticked.
            if (shown && shown->isFontNameDefined())
                font = shown->getFontName();
        }
        if (!font.isEmpty())
            parts << font;
    }
    if (SizeDefCB->value())
        parts << FontSizeCMB->text() + QStringLiteral(" pts");
    if (charspacingDefCB->value())
        parts << QStringLiteral("Spacing variation ") + CharSpacingCMB->text() + QStringLiteral("%");
    if (ColorDefCB->value())
        parts << QStringLiteral("Color ") + GeneralU::ColName(textcol->GetColor(), QStringLiteral("default"));
    if (TransparencyDefCB->value())
        parts << QStringLiteral("Transparency ") + TransparencyCMB->text() + QStringLiteral("%");
    if (ShadowDefCB->value()) {
        // Two boxes work together: ShadowDefCB says the style decides about the shadow,
        // shadowHasCB says whether there is one. A style that switches the shadow off therefore
        // reads "Shadow none", which differs from not mentioning it.
        if (!shadowHasCB->value()) {
            parts << QStringLiteral("Shadow none");
        } else {
            // The shadow's details are joined in a list of their own and bracketed, so their
            // commas stay apart from those between attributes: offset 2 and angle 45 begin
            // "Shadow(Offset 2, Angle 45, ".
            const QStringList shadow{
                QStringLiteral("Offset ") + number(shadowOffsetCMB),
                QStringLiteral("Angle ") + number(shadowAngleCMB),
                QStringLiteral("Blur ") + number(shadowBlurCMB),
                QStringLiteral("Transparency ") + number(shadowTransparencyCMB) + QStringLiteral("%"),
                QStringLiteral("Size variation ") + number(shadowSizeCMB) + QStringLiteral("%"),
                QStringLiteral("Color ") + GeneralU::ColName(shadowCol->GetColor(), QStringLiteral("text color"))};
            parts << QStringLiteral("Shadow(") + shadow.join(QStringLiteral(", ")) + QStringLiteral(")");
        }
    }
    if (BackDefCB->value())
        parts << QStringLiteral("Background ") + GeneralU::ColName(textbackcol->GetColor(), QStringLiteral("none"));
    // A part is added whether boldCB is on or off, because turning bold off is also something a
    // style can define. The three attributes below follow the same pattern.
    if (boldDefCB->value())
        parts << StringU::BooStr(boldCB->value(), QStringLiteral("Bold"));
    if (italicDefCB->value())
        parts << StringU::BooStr(italicCB->value(), QStringLiteral("Italic"));
    if (underlineDefCB->value())
        parts << StringU::BooStr(underlineCB->value(), QStringLiteral("Underline"));
    if (strikethroughDefCB->value())
        parts << StringU::BooStr(strikethroughCB->value(), QStringLiteral("Strikethrough"));
    if (scriptDefCB->value()) {
        switch (subsupctl->GetState()) {
        case FTUtilities::FScriptType::Subscript:
            parts << QStringLiteral("Subscript");
            break;
        case FTUtilities::FScriptType::Superscript:
            parts << QStringLiteral("Superscript");
            break;
        // Normal gets a word of its own, since a style can define it explicitly; a state outside
        // these three adds nothing.
        case FTUtilities::FScriptType::Normal:
            parts << QStringLiteral("Baseline");
            break;
        default:
            break;
        }
    }
    if (bPara) {
        if (AlignDefCB->value()) {
            static const char* const names[] = {"Align left", "Align center", "Align right"};
            // The index ties segment to name, so the segments must stay in the order of names:
            // segment 1 selected gives "Align center". The first selected one wins, and none
            // selected adds nothing.
            for (int i = 0; i < 3; ++i)
                if (segAlignment->selected(i)) {
                    parts << QString::fromLatin1(names[i]);
                    break;
                }
        }
        if (SpaceDefCB->value())
            parts << QStringLiteral("Line spacing ") + LineSpacingCMB->text();
        // Each row ties a box to its label and field, and the rows are described in this order.
        // With IndentDefCB ticked and 12 in indentTxt, the part is "First line indent 12 pts".
        const struct {
            fw::CheckBox* def;
            const char* label;
            fw::TextField* field;
        } lengths[] = {{IndentDefCB, "First line indent ", indentTxt}, {LeftDefCB, "Left margin ", leftTxt},
                       {RightDefCB, "Right margin ", rightTxt},        {BeforeDefCB, "Space before ", beforeTxt},
                       {AfterDefCB, "Space after ", afterTxt}};
        for (const auto& l : lengths)
            if (l.def->value())
                parts << QString::fromLatin1(l.label) + l.field->text() + QStringLiteral(" pts");
        if (ParaBackDefCB->value())
            parts << QStringLiteral("Paragraph background ") +
                         GeneralU::ColName(paragraphbackcol->GetColor(), QStringLiteral("none"));
        if (TSDefCB->value()) {
            cTabRule* rule = getTabRule();
            // A missing rule yields a null Ref, so no rule, no stops and an empty description all
            // end as "TabStops none".
            const auto stops = rule ? rule->getTabStops() : fw::Ref<FTTabStops>();
            const QString t = stops ? stops->strLong(QStringLiteral("; "), QStringLiteral(", ")) : QString();
            parts << (t.isEmpty() ? QStringLiteral("TabStops none") : QStringLiteral("TabStops: ") + t);
        }
    }
    const QString text = parts.join(QStringLiteral(", "));
    // The field is written only when the words differ, so a repeated call with nothing changed
    // leaves it untouched.
    if (text != FormatTxt->text())
        FormatTxt->setText(text);
}

} // namespace tv
