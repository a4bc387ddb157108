// The style panel's paragraph, document, header and footer handlers.
#include "document/ui/ClickSwitch.h"
#include "document/ui/FPane.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/NumberKeys.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/KeyOffer.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextField.h"
#include "richtext/FTDocument.h"
#include "richtext/FTUtilities.h"
#include "text/ui/Swatch.h"
#include "util/GeneralUConstants.h"

#include <QApplication>
#include <QPointer>

namespace tv {

namespace {

bool isCommit(const QString& key) { return !key.isEmpty() && (key.at(0).unicode() == 3 || key.at(0).unicode() == 13); }

// Digits and Backspace pass, a decimal mark is typed as the point (once);
// every other key is swallowed.
bool decimalKey(QWidget& field, const QString& key) {
    if (fw::typeDecimalMark(field, key, true))
        return true;
    return !((key >= QStringLiteral("0") && key <= QStringLiteral("9")) || key == GeneralU::gDelete);
}

} // namespace

bool ccStyles::LineSpacingCMB_KeyDown(const QString& key) {
    if (isCommit(key)) {
        if (const auto spacing = fw::readNumberField(*LineSpacingCMB)) {
            // A spacing off the scale is said so, the field left as typed,
            // rather than single spacing shown in its place.
            if (*spacing < FTUtilities::kMinLineSpacing || *spacing > FTUtilities::kMaxLineSpacing) {
                fw::refuseTyped(*LineSpacingCMB, QStringLiteral("The line spacing must be from %1 to %2 lines: \u201C%3\u201D "
                                                                "is not.")
                                                     .arg(fw::str(FTUtilities::kMinLineSpacing),
                                                          fw::str(FTUtilities::kMaxLineSpacing), LineSpacingCMB->text()));
                return true;
            }
            SetLineSpacing(*spacing);
            Changed(20);
        }
        return true;
    }
    return decimalKey(*LineSpacingCMB, key);
}

bool ccStyles::ScaleCMB_KeyDown(const QString& key) {
    if (isCommit(key)) {
        if (const auto percent = fw::readNumberField(*ScaleCMB)) {
            SetScale(*percent);
            Changed(20);
        }
        return true;
    }
    return decimalKey(*ScaleCMB, key);
}

bool ccStyles::TabStopTF_KeyDown(const QString& key) {
    if (isCommit(key)) {
        SetTabStop();
        return true;
    }
    return decimalKey(*TabStopTF, key);
}

void ccStyles::segAlignment_Action(int index) {
    if (index >= 0 && index <= 2)
        SetAlignment(index + 1);
}

void ccStyles::BreakBut_Action() {
    if (FPane* p = ftc(); p && !p->ReadOnly)
        p->insertPageBreak();
}

// The page colour shows at once and counts as a change to save (no undo step).
void ccStyles::docbackcol_Changed() {
    FPane* p = ftc();
    if (bUpdating || !p || p->ReadOnly || !p->getDoc())
        return;
    p->getDoc()->setPageBackgroundColor(docbackcol->GetColor());
    p->XChanged = true;
    if (p->isInitialized()) {
        p->invalidateBackground();
        p->updatePages(false, true);
    }
}

void ccStyles::doctextcol_Changed(fw::Color c) {
    FPane* p = ftc();
    if (bUpdating || !p || p->ReadOnly)
        return;
    p->setDefaultTextColor(c);
    textcol->update();
    shadowCol->update();
}

void ccStyles::invisCB_Action() {
    if (bUpdating)
        return;
    ShowInvis(invisCB->value());
}

void ccStyles::bindParagraphHandlers() {
    segAlignment->Action.bind([this](int i) { segAlignment_Action(i); });
    LineSpacingCMB->Change.bind([this] {
        // The combo box takes the row its text names as the focus leaves it
        // (a click into another field): the spacing is applied, and the
        // focus stays where the user put it rather than going to the text
        // as an applied change takes it there.
        const QPointer<QWidget> going = QApplication::focusWidget();
        const bool leaving = going && !LineSpacingCMB->qt()->hasFocus() && isAncestorOf(going);
        if (const auto spacing = fw::readNumberField(*LineSpacingCMB))
            SetLineSpacing(*spacing);
        if (leaving && going)
            going->setFocus(Qt::OtherFocusReason);
    });
    LineSpacingCMB->KeyDown.bind([this](const QString& k) { return LineSpacingCMB_KeyDown(k); });
    BreakBut->Action.bind([this] { BreakBut_Action(); });
    paragraphbackcol->Changed.bind([this](fw::Color) { SetparaBackColor(paragraphbackcol->GetColor()); });
    paragraphbackcol->DefaultName.bind([] { return QStringLiteral("None"); });
    paragraphbackcol->DefaultColor.bind([] { return fw::Color::fromValue(0xFFFFFFFF); });
    const struct {
        fw::TextField* field;
        fw::CheckBox* def;
    } margins[] = {{indentTxt, IndentDefCB}, {leftTxt, LeftDefCB}, {rightTxt, RightDefCB},
                   {beforeTxt, BeforeDefCB}, {afterTxt, AfterDefCB}};
    for (const auto& m : margins)
        m.field->KeyDown.bind(
            [this, f = m.field, def = m.def](const QString& k) { return checkParagraphMargins(*f, k, *def); });
    ParaStylePM->Change.bind([this] { SetParagraphStyle(); });
    ParaCS->change.bind([this](bool on) { setupStyleEditor(true, on); });
    for (fw::TextField* f : {topPage, leftPage, rightPage, bottomPage})
        f->KeyDown.bind([this, f](const QString& k) { return checkMargins(*f, k); });
    ModeMenu->Change.bind([this] {
        if (!bUpdating)
            SetMode(-1);
    });
    ScaleCMB->Change.bind([this] {
        if (const auto percent = fw::readNumberField(*ScaleCMB))
            SetScale(*percent);
    });
    ScaleCMB->KeyDown.bind([this](const QString& k) { return ScaleCMB_KeyDown(k); });
    docbackcol->Changed.bind([this](fw::Color) { docbackcol_Changed(); });
    docbackcol->Command.bind([this](const QString&) { Invert(); });
    doctextcol->Changed.bind([this](fw::Color c) { doctextcol_Changed(c); });
    doctextcol->Command.bind([this](const QString&) { Invert(); });
    invisCB->Action.bind([this] { invisCB_Action(); });
    for (fw::CheckBox* c : {chkTitle, chkTime, chkPage})
        c->Action.bind([this] { UpdateDisplay(); });
    TabStopTF->KeyDown.bind([this](const QString& k) { return TabStopTF_KeyDown(k); });

    // Lines, a per cent zoom, points and inches: each takes a fraction, by
    // Return (and the combo boxes by a row picked from their lists).
    for (fw::Control* c : std::initializer_list<fw::Control*>{LineSpacingCMB, ScaleCMB, TabStopTF, indentTxt, leftTxt,
                                                               rightTxt, beforeTxt, afterTxt, topPage, leftPage,
                                                               rightPage, bottomPage}) {
        fw::setTypingKeysOnly(*c, true);
        fw::numberField(*c, fw::NumberTakes::Fraction, {QStringLiteral("Return")});
    }
}

} // namespace tv
