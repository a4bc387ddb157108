// The style panel's character and shadow handlers and their key filter.
#include "document/ui/ClickSwitch.h"
#include "document/ui/FPane.h"
#include "document/ui/SubSup.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/KeyOffer.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PopupMenu.h"
#include "text/ui/Swatch.h"
#include "util/GeneralUConstants.h"

namespace tv {

// Keys are judged one at a time, without looking at the text already typed, so "5-" can still
// reach a field that allows a minus; the readers deal with it on commit. With minus true and point
// false, "5" and "-" pass, while a letter is swallowed. The commit keys would be swallowed here
// too, which is why each KeyDown handler tests isCommit first.
bool ccStyles::numericKey(QWidget& field, const QString& key, bool minus, bool point) const {
    if (key.isEmpty())
        return true;
    // Runs before the tests below, so a decimal mark it handles is not inserted a second time by
    // the field.
    if (fw::typeDecimalMark(field, key, point))
        return true;
    const QChar c = key.at(0);
    // Takes a single ASCII digit only: digits of other scripts, and longer key strings that begin
    // with a digit, fall through and are swallowed.
    if (c.unicode() >= '0' && c.unicode() <= '9' && key.size() == 1)
        return false;
    if (minus && key == QStringLiteral("-"))
        return false;
    if (point && key == QStringLiteral("."))
        return false;
    if (key == GeneralU::gDelete)
        return false;
    return true;
}

namespace {
// Only the first character counts. The empty test has to come first, since at(0) needs a character
// to read.
bool isCommit(const QString& key) { return !key.isEmpty() && (key.at(0).unicode() == 3 || key.at(0).unicode() == 13); }
} // namespace

// A commit key is consumed whether or not the size was accepted; other keys go to the filter with
// neither minus nor point allowed.
bool ccStyles::FontSizeCMB_KeyDown(const QString& key) {
    if (isCommit(key)) {
        // A size refused beside the field, as one out of range, leaves the
        // refresh to show the size in force again.
        if (const auto size = readWhole(*FontSizeCMB))
            SetFontSize(*size);
        Changed(20);
        return true;
    }
    return numericKey(*FontSizeCMB, key, false, false);
}

// The one whole-number field of the three here that lets a minus through, so a negative spacing
// can be typed.
bool ccStyles::CharSpacingCMB_KeyDown(const QString& key) {
    if (isCommit(key)) {
        if (const auto spacing = readWhole(*CharSpacingCMB))
            SetCharacterSpacing(*spacing);
        return true;
    }
    return numericKey(*CharSpacingCMB, key, true, false);
}

bool ccStyles::TransparencyCMB_KeyDown(const QString& key) {
    if (isCommit(key)) {
        if (const auto percent = readWhole(*TransparencyCMB))
            SetTransparency(*percent);
        Changed(20);
        return true;
    }
    return numericKey(*TransparencyCMB, key, false, false);
}

// Shared by the five shadow boxes. The number read here serves only as a gate: if this field is
// refused nothing is applied, and otherwise SetShadow, which is handed no values, has to collect
// them itself.
bool ccStyles::shadowKeyDown(QWidget& field, const QString& key, bool minus) {
    if (isCommit(key)) {
        // The field's own number is read even where the shadow is off.
        if (fw::readNumberField(field))
            SetShadow(true);
        return true;
    }
    return numericKey(field, key, minus, true);
}

void ccStyles::textcol_Changed() {
    SetTextColor(textcol->GetColor());
    // The shadow swatch takes its default color from the text swatch, so it is repainted whenever
    // that one changes.
    shadowCol->update();
}

// No handler bound here tests bUpdating, so a command added to this list must return by itself
// while the panel writes its own controls.
void ccStyles::bindCharacterHandlers() {
    FontPM->Change.bind([this] {
        // The index is negative when no row is chosen, as for a font the menu does not list; there
        // is then no name to apply.
        if (FontPM->listIndex() >= 0)
            SetFont(FontPM->list(FontPM->listIndex()));
    });
    FontSizeCMB->Change.bind([this] {
        if (const auto size = readWhole(*FontSizeCMB))
            SetFontSize(*size);
    });
    FontSizeCMB->KeyDown.bind([this](const QString& k) { return FontSizeCMB_KeyDown(k); });
    boldCB->Action.bind([this] { SetBold(); });
    italicCB->Action.bind([this] { SetItalic(); });
    underlineCB->Action.bind([this] { SetUnderline(); });
    strikethroughCB->Action.bind([this] { SetStrikethrough(); });
    subsupctl->Clicked.bind([this](FTUtilities::FScriptType level) { SetScriptLevel(level); });
    CharSpacingCMB->Change.bind([this] {
        if (const auto spacing = readWhole(*CharSpacingCMB))
            SetCharacterSpacing(*spacing);
    });
    CharSpacingCMB->KeyDown.bind([this](const QString& k) { return CharSpacingCMB_KeyDown(k); });
    CharStylePM->Change.bind([this] { SetCharStyle(); });
    TransparencyCMB->Change.bind([this] {
        if (const auto percent = readWhole(*TransparencyCMB))
            SetTransparency(*percent);
    });
    TransparencyCMB->KeyDown.bind([this](const QString& k) { return TransparencyCMB_KeyDown(k); });
    textcol->Changed.bind([this](fw::Color) { textcol_Changed(); });
    textcol->DefaultName.bind([] { return QStringLiteral("Default text color"); });
    // Looked up on each call rather than stored, so it follows the pane's present default; without
    // a pane it is black.
    textcol->DefaultColor.bind([this] {
        FPane* p = ftc();
        return p ? p->DefaultTextColor : fw::rgb(0, 0, 0);
    });
    textbackcol->Changed.bind([this](fw::Color) { SetTextBackColor(textbackcol->GetColor()); });
    textbackcol->DefaultName.bind([] { return QStringLiteral("None"); });
    textbackcol->DefaultColor.bind([] { return fw::Color::fromValue(0xFFFFFFFF); });
    CharCS->change.bind([this](bool on) { setupStyleEditor(false, on); });

    // The box itself applies the shadow ungated; the value boxes and the shadow swatch below pass
    // true.
    shadowHasCB->Action.bind([this] { SetShadow(false); });
    // Pairs each box with whether its key filter admits a minus: angle and size do, the other
    // three do not.
    const struct {
        fw::ComboBox* box;
        bool minus;
    } shadows[] = {{shadowOffsetCMB, false}, {shadowAngleCMB, true}, {shadowBlurCMB, false},
                   {shadowTransparencyCMB, false}, {shadowSizeCMB, true}};
    for (const auto& s : shadows) {
        s.box->Change.bind([this] { SetShadow(true); });
        // The box and its flag are captured by value because the table is a local that is gone
        // once this function returns, while the handler stays bound.
        s.box->KeyDown.bind([this, box = s.box, minus = s.minus](const QString& k) { return shadowKeyDown(*box, k, minus); });
    }
    shadowCol->Changed.bind([this](fw::Color) { SetShadow(true); });
    shadowCol->DefaultName.bind([] { return QStringLiteral("Text Color"); });
    // Reads the text swatch at the time of the call, so a shadow left at its default follows later
    // changes of the text color.
    shadowCol->DefaultColor.bind([this] { return textcol->GetColorActual(); });

    // The font size, the spacing and the transparency are whole points and
    // per cents; the shadow's pixels, degrees and per cents take a fraction
    // (a style's blur of 2.5, say). Each is taken by Return and by a row
    // picked from its list.
    for (fw::Control* c : std::initializer_list<fw::Control*>{FontSizeCMB, CharSpacingCMB, TransparencyCMB,
                                                               shadowOffsetCMB, shadowAngleCMB, shadowBlurCMB,
                                                               shadowTransparencyCMB, shadowSizeCMB})
        fw::setTypingKeysOnly(*c, true);
    // Whole and Fraction must agree with the point argument the KeyDown handlers give numericKey:
    // false for these three, true for the shadow boxes. Changing one side alone would let a key in
    // that the reader refuses, or keep out one it takes.
    for (fw::Control* c : std::initializer_list<fw::Control*>{FontSizeCMB, CharSpacingCMB, TransparencyCMB})
        fw::numberField(*c, fw::NumberTakes::Whole, {QStringLiteral("Return")});
    for (fw::Control* c : std::initializer_list<fw::Control*>{shadowOffsetCMB, shadowAngleCMB, shadowBlurCMB,
                                                               shadowTransparencyCMB, shadowSizeCMB})
        fw::numberField(*c, fw::NumberTakes::Fraction, {QStringLiteral("Return")});
}

} // namespace tv
