// The script settings panel: its controls and what each of them does.
#include "script/csStyles.h"

#include <initializer_list>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "framework/gui/NumberKeys.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Keys.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextField.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "text/ui/Swatch.h"
#include "util/Settings.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

namespace {

// Creates the control under its parent, places it and answers a plain pointer, which the panel
// keeps without deleting it. Empty help leaves the help tag unset, as for Label1 and the column
// captions.
template <class C>
C* placeStyleControl(QWidget* parent, const QString& name, int x, int y, int w, int h, const QString& help = {}) {
    auto* c = new C(parent, name);
    c->setBounds(x, y, w, h);
    if (!help.isEmpty())
        c->setHelpTag(help);
    return c;
}

// The caption is centred within w, so x and w together place it over its swatch: "Text" at 216, 40
// wide, has its middle at 236, and doctextcol at 225, 20 wide, has its own at 235. It takes no
// focus, so Tab passes from control to control without stopping at captions.
fw::Label* columnLabel(QWidget* parent, const QString& name, int x, int y, int w, const QString& text) {
    auto* l = placeStyleControl<fw::Label>(parent, name, x, y, w, 16);
    l->setText(text);
    l->setFont(QString(), 12, true);
    l->setAlignment(Qt::AlignHCenter);
    l->setFocusPolicy(Qt::NoFocus);
    return l;
}

// The box starts checked. This happens in build(), before any handler is bound, so the first value
// sets off no action.
fw::CheckBox* styleBox(QWidget* parent, const QString& name, int x, int y, int w, const QString& caption,
                  const QString& help) {
    auto* c = placeStyleControl<fw::CheckBox>(parent, name, x, y, w, 20, help);
    c->setCaption(caption);
    c->setValue(true);
    return c;
}

fw::TextField* marginField(QWidget* parent, const QString& name, int x, int y, const QString& help) {
    auto* f = placeStyleControl<fw::TextField>(parent, name, x, y, 35, 22, help);
    f->setAlignment(Qt::AlignRight);
    return f;
}

} // namespace

// Both timers are made switched off; Changed and ChangedMode start them. The controls must exist
// before bindHandlers dereferences them, and the starting values build() puts in reach no handler
// because none is bound yet. Until Init gives the panel its pane, ftc_ is null, which is why the
// handlers test it.
csStyles::csStyles(QWidget* parent, const QString& name, int index)
    : fw::ContainerControl(parent, name, index), tUpdate(1, fw::Timer::Mode::Off, [this] { Update(); }),
      tMode(1000, fw::Timer::Mode::Off, [this] { SetMode(-1); }) {
    build();
    bindHandlers();
}

// Both timers call back into this panel through a captured this, so they are stopped before the
// members they would use are gone.
csStyles::~csStyles() {
    tUpdate.setMode(fw::Timer::Mode::Off);
    tMode.setMode(fw::Timer::Mode::Off);
}

// Makes every control and then sets up the keyboard. The loops at the end use the pointers
// assigned above them, so a new number field or swatch has to be created before those loops and
// added to their lists.
void csStyles::build() {
    setBounds(0, 0, kWidth, kHeight);
    FontPM = placeStyleControl<fw::PopupMenu>(this, QStringLiteral("FontPM"), 0, 4, 170, 20, QStringLiteral("Font name"));
    leftPage = marginField(this, QStringLiteral("leftPage"), 454, 30, QStringLiteral("Left margin (inches)"));
    bottomPage = marginField(this, QStringLiteral("bottomPage"), 473, 56, QStringLiteral("Bottom margin (inches)"));
    topPage = marginField(this, QStringLiteral("topPage"), 473, 4, QStringLiteral("Top margin (inches)"));
    rightPage = marginField(this, QStringLiteral("rightPage"), 492, 30, QStringLiteral("Right margin (inches)"));
    doctextcol = placeStyleControl<Swatch>(this, QStringLiteral("doctextcol"), 225, 18, 20, 20,
                               QStringLiteral("Default document text color"));
    docbackcol = placeStyleControl<Swatch>(this, QStringLiteral("docbackcol"), 285, 18, 20, 20,
                               QStringLiteral("Document background color"));
    ScaleCMB = placeStyleControl<fw::ComboBox>(this, QStringLiteral("ScaleCMB"), 547, 58, 54, 18,
                                   QStringLiteral("Zoom  (from 10 to 500%)"));
    ScaleCMB->setSpokenName(QStringLiteral("Zoom (%)"));
    ScaleCMB->addRows({QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100"), QStringLiteral("125"),
                       QStringLiteral("150")});
    // Row 2 is "100", the zoom the box shows until another is picked or typed. Init leaves this
    // text alone.
    ScaleCMB->setListIndex(2);
    invisCB = placeStyleControl<fw::CheckBox>(this, QStringLiteral("invisCB"), 514, 57, 33, 20,
                                  QStringLiteral("Represent invisible characters such as paragraph terminator and tab"));
    invisCB->setCaption(QStringLiteral("\u00B6"));
    Label1 = placeStyleControl<fw::Label>(this, QStringLiteral("Label1"), 603, 57, 12, 20);
    Label1->setText(QStringLiteral("%"));
    ModeMenu = placeStyleControl<fw::PopupMenu>(
        this, QStringLiteral("ModeMenu"), 515, 4, 100, 20,
        QStringLiteral("Set the document appearance to show print pagination, print margins without pagination, "
                       "minimal margins (no zoom), no text wrapping (no zoom)"));
    ModeMenu->setSpokenName(QStringLiteral("Page view"));
    ModeMenu->addRows({QStringLiteral("Preview"), QStringLiteral("No pages"), QStringLiteral("No margins"),
                       QStringLiteral("No wrap")});
    // Row numbers are the view modes ApplyViewMode takes: 0 Preview, 1 No pages, 2 No margins, 3
    // No wrap. Moving a row changes what a stored mode means.
    ModeMenu->setListIndex(0);
    chkTitle = styleBox(this, QStringLiteral("chkTitle"), 0, 58, 60, QStringLiteral("Title"),
                   QStringLiteral("Show title in header"));
    chkTime = styleBox(this, QStringLiteral("chkTime"), 80, 58, 60, QStringLiteral("Date"),
                  QStringLiteral("Show date and time in header"));
    chkPage = styleBox(this, QStringLiteral("chkPage"), 160, 58, 60, QStringLiteral("Page"),
                  QStringLiteral("Show page numbers in footer"));
    chkNumber = styleBox(this, QStringLiteral("chkNumber"), 0, 31, 75, QStringLiteral("Number"),
                    QStringLiteral("Show line numbers"));
    btnSavePref = placeStyleControl<fw::PushButton>(
        this, QStringLiteral("btnSavePref"), 530, 31, 85, 20,
        QStringLiteral("Save the mode, font data, line numbers setting, page margins, header, footer and printer "
                       "setup as preferences that apply to all new script documents."));
    btnSavePref->setCaption(QStringLiteral("Set Default"));
    chkColor = styleBox(this, QStringLiteral("chkColor"), 80, 31, 75, QStringLiteral("Color"),
                   QStringLiteral("Color syntax: keywords, strings, numbers and comments"));
    decorationbackcol = placeStyleControl<Swatch>(this, QStringLiteral("decorationbackcol"), 406, 18, 20, 20,
                                      QStringLiteral("Line number background color"));
    decorationcol = placeStyleControl<Swatch>(this, QStringLiteral("decorationcol"), 343, 18, 20, 20,
                                  QStringLiteral("Decoration color - line numbers, title, time, page"));
    keywordscol = placeStyleControl<Swatch>(this, QStringLiteral("keywordscol"), 225, 58, 20, 20, QStringLiteral("Keywords color"));
    stringscol = placeStyleControl<Swatch>(this, QStringLiteral("stringscol"), 285, 58, 20, 20,
                               QStringLiteral("Literal strings color"));
    numberscol = placeStyleControl<Swatch>(this, QStringLiteral("numberscol"), 343, 58, 20, 20,
                               QStringLiteral("Literal numbers color"));
    commentscol = placeStyleControl<Swatch>(this, QStringLiteral("commentscol"), 406, 58, 20, 20, QStringLiteral("Comments color"));
    columnLabel(this, QStringLiteral("Label2"), 216, 0, 40, QStringLiteral("Text"));
    columnLabel(this, QStringLiteral("Label3"), 340, 0, 90, QStringLiteral("Line numbers"));
    columnLabel(this, QStringLiteral("Label4"), 205, 40, 60, QStringLiteral("Keywords"));
    columnLabel(this, QStringLiteral("Label5"), 265, 40, 60, QStringLiteral("Strings"));
    // The two longest captions stand a little apart from their swatches'
    // middles, so that their words do not touch.
    columnLabel(this, QStringLiteral("Label6"), 321, 40, 60, QStringLiteral("Numbers"));
    columnLabel(this, QStringLiteral("Label7"), 386, 40, 68, QStringLiteral("Comments"));
    columnLabel(this, QStringLiteral("Label8"), 250, 0, 90, QStringLiteral("Background"));
    FontSizeCMB = placeStyleControl<fw::ComboBox>(this, QStringLiteral("FontSizeCMB"), 173, 4, 44, 18, QStringLiteral("Font size"));
    FontSizeCMB->addRows({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                          QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("24"),
                          QStringLiteral("32"), QStringLiteral("72")});
    // No row is chosen and the text is empty until Init writes the stored size, which need not be
    // one of the rows.
    FontSizeCMB->setListIndex(-1);
    FontSizeCMB->setText(QString());
    // Each swatch is a stop of Tab: Space opens its colour menu, Return the picker.
    for (Swatch* s : {doctextcol, docbackcol, decorationbackcol, decorationcol, keywordscol, stringscol, numberscol,
                      commentscol})
        s->setAcceptFocus(true);
    // The number fields' keys pass through their filters.
    for (fw::TextField* f : {leftPage, bottomPage, topPage, rightPage})
        f->qt()->installEventFilter(this);
    // A combo box's keys reach the combo box from the window system, which
    // hands them to its line edit past that edit's filters: both are watched.
    for (fw::ComboBox* c : {ScaleCMB, FontSizeCMB}) {
        c->qt()->installEventFilter(this);
        // Qt answers null here for a combo box that cannot be edited.
        if (c->qt()->lineEdit())
            c->qt()->lineEdit()->installEventFilter(this);
    }
    // The margins (inches) and the zoom (per cent) take fractions, the font
    // size whole points; each is taken by Return, the combo boxes by a row
    // picked from their lists as well, and all by Set Default, which keeps them.
    using fw::NumberTakes;
    const QStringList takers{QStringLiteral("Return"), btnSavePref->objectName()};
    for (fw::Control* f : std::initializer_list<fw::Control*>{leftPage, bottomPage, topPage, rightPage, ScaleCMB})
        fw::numberField(*f, NumberTakes::Fraction, takers);
    // Whole points only; FontSizeCMB_KeyDown keeps to the same rule by refusing the point as it is
    // typed.
    fw::numberField(*FontSizeCMB, NumberTakes::Whole, takers);
}

// Connects the controls to the handlers below. Each binding captures this and runs for changes
// made in code as well as by the user, unless the control's signals are blocked, as Init does.
void csStyles::bindHandlers() {
    FontPM->Change.bind([this] { FontPM_Change(); });
    FontSizeCMB->Change.bind([this] { FontSizeCMB_Change(); });
    ScaleCMB->Change.bind([this] { ScaleCMB_Change(); });
    ModeMenu->Change.bind([this] { ModeMenu_Change(); });
    invisCB->Action.bind([this] { invisCB_Action(); });
    // Title, date and page number share one handler, since a change of any of them only needs the
    // pane drawn again.
    for (fw::CheckBox* c : {chkTitle, chkTime, chkPage})
        c->Action.bind([this] { decoration_Action(); });
    chkNumber->Action.bind([this] { chkNumber_Action(); });
    chkColor->Action.bind([this] { chkColor_Action(); });
    btnSavePref->Action.bind([this] { btnSavePref_Action(); });
    doctextcol->Changed.bind([this](fw::Color c) { doctextcol_Changed(c); });
    docbackcol->Changed.bind([this](fw::Color c) { docbackcol_Changed(c); });
    decorationcol->Changed.bind([this](fw::Color c) { decorationcol_Changed(c); });
    decorationbackcol->Changed.bind([this](fw::Color c) { decorationbackcol_Changed(c); });
    keywordscol->Changed.bind([this](fw::Color c) { keywordscol_Changed(c); });
    stringscol->Changed.bind([this](fw::Color c) { stringscol_Changed(c); });
    numberscol->Changed.bind([this](fw::Color c) { numberscol_Changed(c); });
    commentscol->Changed.bind([this](fw::Color c) { commentscol_Changed(c); });
    // The command's text is ignored: any command these four swatches offer swaps the colours. Init
    // gives them the one named "Invert".
    for (Swatch* s : {doctextcol, docbackcol, decorationbackcol, decorationcol})
        s->Command.bind([this](const QString&) { Invert(); });
}

// Answering true drops the key, false lets the control have it. Each KeyDown handler called here
// follows the same convention, the opposite of NumberKeyPasses, whose answer they negate.
bool csStyles::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return fw::ContainerControl::eventFilter(watched, event);
    const auto* e = static_cast<QKeyEvent*>(event);
    const QString key = fw::keyText(e);
    // A decimal mark typed never reaches here: the number field's own keys
    // type it as the point or refuse it in words.
    if (watched == ScaleCMB->qt()->lineEdit() || watched == ScaleCMB->qt())
        return ScaleCMB_KeyDown(key, e->modifiers());
    if (watched == FontSizeCMB->qt()->lineEdit() || watched == FontSizeCMB->qt())
        return FontSizeCMB_KeyDown(key, e->modifiers());
    for (fw::TextField* f : {leftPage, bottomPage, topPage, rightPage})
        if (watched == f->qt())
            return margin_KeyDown(key, e->modifiers());
    return fw::ContainerControl::eventFilter(watched, event);
}

// With point true, "7" and "." pass while "-" and "e" are dropped; with point false "." is dropped
// too. Alt and Shift do not exempt a key, so a character typed with them is judged like any other.
bool csStyles::NumberKeyPasses(const QString& key, Qt::KeyboardModifiers modifiers, bool point) {
    // Keys without a text of their own (Home, End, the page keys), every
    // control key (arrows, Tab, backspace, Delete) and shortcuts edit or
    // move: only typed characters are judged.
    if (key.isEmpty() || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return true;
    const QChar c = key[0];
    // Codes below 32 and 127 are control characters, such as 8 for backspace and 9 for Tab.
    if (c.unicode() < 32 || c.unicode() == 127)
        return true;
    // Only the ASCII digits count. Digits of other scripts are refused here.
    return (c >= u'0' && c <= u'9') || (point && c == u'.');
}

// --- handlers ------------------------------------------------------------------------------

void csStyles::FontPM_Change() {
    const QString menuText = FontPM->text();
    // The row of a stored font this computer lacks stays chosen, drawn as
    // when the settings were read.
    if (GeneralU::UnlistedFontChosen(*FontPM)) {
        // Called for its effect on the pane: the first row's font stands in for the missing one.
        // The answer, the name to keep in the settings, is not needed because the menu still shows
        // it.
        if (ftc_)
            ApplyMenuFont(*ftc_, menuText);
        Changed(bUpdating);
        return;
    }
    // EnsureFont may answer another name than the row's. The menu is then moved to the row of the
    // font really used.
    const QString font = AppSettings().EnsureFont(menuText);
    if (font.compare(menuText, Qt::CaseInsensitive) != 0) {
        // The search runs from the bottom, so of several rows with the same name the last one
        // wins, as in ApplyMenuFont. Where no row matches, the first is chosen.
        int row = 0;
        for (int i = FontPM->listCount() - 1; i >= 0; --i)
            if (FontPM->list(i).compare(font, Qt::CaseInsensitive) == 0) {
                row = i;
                break;
            }
        // The old value is put back rather than false, so that a change made inside a longer
        // update does not end that update's quiet early.
        const bool was = bUpdating;
        bUpdating = true;
        // Moving the row can run this handler again for the new row. With bUpdating set, that
        // inner run asks for no deferred update; the SetFont call below, made after the flag is
        // restored, asks for it.
        FontPM->setListIndex(row);
        bUpdating = was;
    }
    SetFont(font);
}

// -1 stands for the size in the box, which SetFontSize reads and checks itself.
void csStyles::FontSizeCMB_Change() { SetFontSize(-1); }

// Characters 13 and 3 are Return and Enter. They apply the size and are swallowed even when the
// box's text is refused.
bool csStyles::FontSizeCMB_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers) {
    if (!key.isEmpty() && (key[0] == QChar(13) || key[0] == QChar(3))) {
        SetFontSize(-1);
        return true;
    }
    return !NumberKeyPasses(key, modifiers, false);
}

// Return or Enter in any one margin field applies all four through checkMargins. Other keys are
// judged here, with their modifiers, so that shortcuts still pass.
bool csStyles::margin_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers) {
    if (!key.isEmpty() && (key[0] == QChar(13) || key[0] == QChar(3)))
        return checkMargins(key);
    return !NumberKeyPasses(key, modifiers, true);
}

void csStyles::ScaleCMB_Change() { SetScale(-1); }

// The text is read first so that a refused zoom asks for no update. An accepted one asks for it
// even when the scale is already the one typed, because Changed(false) does not depend on what
// SetScale did.
bool csStyles::ScaleCMB_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers) {
    if (!key.isEmpty() && (key[0] == QChar(13) || key[0] == QChar(3))) {
        if (fw::readNumberField(*ScaleCMB)) {
            SetScale(-1);
            Changed(false);
        }
        return true;
    }
    return !NumberKeyPasses(key, modifiers, true);
}

// Only starts the one-second timer. The tick reads the menu's row at that moment, so running
// through several rows lays the text out for the row it rests on, not for each one passed.
void csStyles::ModeMenu_Change() {
    if (!bUpdating)
        ChangedMode();
}

// One box drives two separate flags of the pane, which therefore change together.
void csStyles::invisCB_Action() {
    ShowInvis(invisCB->value());
    ShowPilcrow(invisCB->value());
}

void csStyles::decoration_Action() { UpdateDisplay(); }

// Always asks for the deferred update, even with bUpdating set, unlike the colour handlers that
// pass the flag on.
void csStyles::chkNumber_Action() {
    if (ftc_)
        ftc_->showLineNumbers(chkNumber->value(), false);
    Changed(false);
}

// Setting the size again goes over the whole text and asks for the deferred update, which brings
// the new colouring in. doctextcol_Changed takes the same way.
void csStyles::chkColor_Action() {
    if (ftc_)
        ftc_->colorscript = chkColor->value();
    SetFontSize(-1);
}

// Reading stops at the first refused field, so one field at a time is explained. Since
// SavePreferences stores the fields as text, this check is what keeps unreadable numbers out of
// the file.
void csStyles::btnSavePref_Action() {
    // What is kept is what each field reads as: a text its reader refuses
    // (said why beside it) keeps nothing.
    for (fw::Control* f : std::initializer_list<fw::Control*>{FontSizeCMB, ScaleCMB, leftPage, rightPage, topPage,
                                                               bottomPage})
        if (!fw::readNumberField(*f))
            return;
    SavePreferences();
}

void csStyles::doctextcol_Changed(fw::Color c) {
    if (ftc_)
        ftc_->DefaultTextColor = c;
    SetFontSize(-1);
}

// The pane takes the colour through its setter, so no redraw or update is asked for here.
void csStyles::docbackcol_Changed(fw::Color c) {
    if (ftc_)
        ftc_->setBackColor(c);
}

// One swatch colours both the numbers and the line beside them. Nothing moves in the text, so a
// redraw is enough.
void csStyles::decorationcol_Changed(fw::Color c) {
    if (ftc_)
        ftc_->LineNumberColor = ftc_->LineSeparator = c;
    UpdateDisplay();
}

void csStyles::decorationbackcol_Changed(fw::Color c) {
    if (ftc_)
        ftc_->LineNumberBackground = c;
    UpdateDisplay();
}

// The four syntax colours ask for the deferred update instead of the plain redraw used for the
// decoration. A change made while bUpdating is set stores the colour and leaves the update to
// whoever set the flag.
void csStyles::keywordscol_Changed(fw::Color c) {
    if (ftc_)
        ftc_->Keywords = c;
    Changed(bUpdating);
}

void csStyles::stringscol_Changed(fw::Color c) {
    if (ftc_)
        ftc_->Strings = c;
    Changed(bUpdating);
}

// Whole and decimal numbers have separate colours in the pane but share this swatch, as in
// ApplyColours.
void csStyles::numberscol_Changed(fw::Color c) {
    if (ftc_)
        ftc_->Integers = ftc_->Floating = c;
    Changed(bUpdating);
}

void csStyles::commentscol_Changed(fw::Color c) {
    if (ftc_)
        ftc_->Comments = c;
    Changed(bUpdating);
}

} // namespace tv
