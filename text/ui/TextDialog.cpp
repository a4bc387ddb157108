// The text style dialog of the plain text pane.
#include "text/ui/TextDialog.h"

#include "framework/gui/NumberKeys.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/GroupBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "text/ui/EditPane.h"
#include "text/ui/Swatch.h"
#include "util/GeneralU.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUMenus.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

// Copies the attributes of a pane's selection into controls and writes back those the user
// altered. The constructor builds the controls, then InitDialog fills the font menu and runs
// Update, which loads the selection and keeps a snapshot in shown_. Apply leads to DoApply, which
// compares the controls with that snapshot and calls a setter of the pane for each difference. The
// pane is held by a plain pointer and used again in Event_Close, so it must outlive the open
// dialog.
TextDialog::TextDialog(TextStylePane& pane)
    : fw::Window(fw::WindowKind::Floating, 300, 170, pane.PaneWindow()), MyEditPane(&pane) {
    setTitle(QStringLiteral("Text Style"));
    setResizable(false);
    const QFont system12 = fw::makeFont(QStringLiteral("System"), 12);

    TFont = add<fw::PopupMenu>(QStringLiteral("TFont"), 8, 14, 200, 20);
    TFont->setSpokenName(QStringLiteral("Font"));
    StaticText1 = add<fw::Label>(QStringLiteral("StaticText1"), 220, 15, 30, 20);
    StaticText1->setText(QStringLiteral("Size:"));
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TSize = add<fw::TextField>(QStringLiteral("TSize"), 253, 14, 40, 22);
    GroupBox1 = add<fw::GroupBox>(QStringLiteral("GroupBox1"), 3, 39, 224, 42);
    GroupBox1->setCaption(QStringLiteral("Alignment"));
    // The order fixes the alignment codes: Update and current take button i for code i + 1, so
    // Right, placed at x = 8 + 70 * 2 = 148, is code 3.
    const char* aligns[3] = {"Left", "Center", "Right"};
    for (int i = 0; i < 3; ++i) {
        TAlign[i] = add<fw::RadioButton>(GroupBox1, QStringLiteral("TAlign"), 8 + 70 * i, 56, 60, 20, i);
        TAlign[i]->setCaption(QString::fromLatin1(aligns[i]));
        TAlign[i]->qt()->setFont(system12);
    }
    TColor = add<Swatch>(QStringLiteral("TColor"), 253, 51, 40, 30);
    // Kept from being a stop of Tab, the swatch passes Space and Return on in its Event_KeyDown,
    // so Return can still reach the dialog's default button.
    TColor->setAcceptFocus(false);
    GroupBox2 = add<fw::GroupBox>(QStringLiteral("GroupBox2"), 3, 88, 224, 42);
    GroupBox2->setCaption(QStringLiteral("Style"));
    TBold = add<fw::CheckBox>(GroupBox2, QStringLiteral("TBold"), 8, 105, 60, 20);
    TBold->setCaption(QStringLiteral("Bold"));
    TItalic = add<fw::CheckBox>(GroupBox2, QStringLiteral("TItalic"), 78, 105, 60, 20);
    TItalic->setCaption(QStringLiteral("Italic"));
    TUnderline = add<fw::CheckBox>(QStringLiteral("TUnderline"), 148, 105, 80, 20);
    TUnderline->setCaption(QStringLiteral("Underline"));
    Apply = add<fw::PushButton>(QStringLiteral("Apply"), 226, 142, 69, 20);
    Apply->setCaption(QStringLiteral("Apply"));
    cancelBtn = add<fw::PushButton>(QStringLiteral("cancelBtn"), 148, 142, 68, 20);
    cancelBtn->setCaption(QStringLiteral("Cancel"));
    cancelBtn->setCancel(true);
    cancelBtn->qt()->setFont(fw::makeFont(QStringLiteral("System"), 11));
    cancelBtn->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    cancelBtn->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(TFont->qt()), static_cast<QWidget*>(TBold->qt()),
                       static_cast<QWidget*>(TItalic->qt()), static_cast<QWidget*>(TUnderline->qt()),
                       static_cast<QWidget*>(Apply->qt())})
        w->setFont(system12);

    bind(Apply->Action, &TextDialog::Apply_Action);
    // A size in points, which may take a fraction, taken by Apply.
    fw::numberField(*TSize, fw::NumberTakes::Fraction, {Apply->objectName()});
    bind(cancelBtn->Action, &TextDialog::cancelBtn_Action);

    GeneralU::WindowPosition(this, pane.PaneWindow(), 0, 0);
    // Runs before showWindow, so the palette appears with the selection's values, and shown_ is
    // set before Apply can be pressed.
    InitDialog();
    // A palette gets no Alt letters by itself; this one is a dialog all the same.
    giveButtonsMnemonics();
    showWindow();
}

void TextDialog::Event_Open() {
    const quint32 c = VersionU::gBackCol;
    // The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
    // 0xDDEEFF gives 221, 238, 255. Higher bits are ignored.
    setBackColor(QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)));
}

void TextDialog::Event_Close() {
    MyEditPane->SetFocus();
    // The weak pointer empties itself only when the dialog is destroyed, which may come later than
    // its closing; until then an activated TextWindow would show the closed palette again.
    MyEditPane->itsTextDialog = nullptr;
}

void TextDialog::InitDialog() {
    // The menu needs its entries before Update, which selects the pane's font among them.
    GeneralU::SetupFontMenu(*TFont);
    Update();
}

// Overwrites the controls, so a change not yet applied is lost when the selection moves. An
// alignment code outside 1 to 3 leaves all three buttons off, which current reports as 0.
void TextDialog::Update() {
    const int code = MyEditPane->SelAlignment();
    for (int i = 0; i < 3; ++i) {
        // Buttons of one group are exclusive: none on needs the exclusion lifted.
        TAlign[i]->qt()->setAutoExclusive(false);
        TAlign[i]->setValue(code == i + 1);
    }
    for (int i = 0; i < 3; ++i)
        TAlign[i]->qt()->setAutoExclusive(true);
    TBold->setValue(MyEditPane->SelBold());
    TItalic->setValue(MyEditPane->SelItalic());
    TUnderline->setValue(MyEditPane->SelUnderline());
    TSize->setText(fw::str(double(MyEditPane->SelTextSize())));
    TColor->SetColor(MyEditPane->SelTextColor());
    GeneralU::SetMenu(*TFont, MyEditPane->SelTextFont(), 0);
    // Read back from the controls, not from the pane: where a control words a value differently,
    // that difference does not count as a change by the user in DoApply.
    shown_ = current();
}

TextDialog::Shown TextDialog::current() const {
    Shown s;
    s.font = TFont->text();
    s.size = TSize->text();
    s.bold = TBold->value();
    s.italic = TItalic->value();
    s.underline = TUnderline->value();
    s.colour = TColor->GetColor();
    for (int i = 0; i < 3; ++i)
        if (TAlign[i]->value())
            s.alignment = i + 1;
    return s;
}

void TextDialog::DoApply() {
    // Only what the user changed: the controls show one value for a selection
    // of mixed attributes, which must not overwrite them all.
    // A size the field's reader refuses (said why beside it) applies nothing.
    if (!fw::readNumberField(*TSize))
        return;
    const Shown now = current();
    if (now.font != shown_.font && !now.font.isEmpty())
        MyEditPane->setSelTextFont(now.font);
    if (now.bold != shown_.bold)
        MyEditPane->setSelBold(now.bold);
    if (now.italic != shown_.italic)
        MyEditPane->setSelItalic(now.italic);
    if (now.underline != shown_.underline)
        MyEditPane->setSelUnderline(now.underline);
    // Sizes are compared as text, so 12 retyped as 12.0 counts as changed and is written again as
    // 12; an entry of 0 is skipped.
    if (now.size != shown_.size && fw::val(now.size) > 0)
        MyEditPane->setSelTextSize(float(fw::val(now.size)));
    if (now.colour != shown_.colour)
        MyEditPane->setSelTextColor(now.colour);
    if (now.alignment != shown_.alignment && now.alignment > 0)
        MyEditPane->setSelAlignment(now.alignment);
    // What was just applied becomes the new baseline, so a second Apply without further changes
    // calls no setter.
    shown_ = now;
}

void TextDialog::InstallForEditPanes() {
    EditPane::makeTextDialog = [](EditPane& pane) -> fw::Window* { return new TextDialog(pane); };
    EditPane::updateTextDialog = [](fw::Window& dialog) {
        // The pane knows its dialog only as a plain window; one of another type is left alone.
        if (auto* d = dynamic_cast<TextDialog*>(&dialog))
            d->Update();
    };
}

} // namespace tv
