/*
 * Shows one metavalue as a row of a tick, a one-character symbol and a name, and reports the
 * user's edits as events rather than writing them to the grid. Typing marks a field as changing
 * and tells the grid window; leaving the field or pressing Return commits it, which raises an
 * event only if the text differs from what the grid holds. Text the program puts in goes through
 * under the silent flag, which keeps it from counting as typing. Init has to find the grid window
 * first, since the current values are read from its document.
 */
#include "grid/ui/cMetavalue.h"

#include <functional>

#include <QApplication>
#include <QPalette>

#include "framework/core/Fonts.h"
#include "framework/core/Text.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "util/GeneralUConstants.h"
#include "util/VersionU.h"

namespace tv {

namespace {

void whiteBackground(fw::TextField* field) {
    QPalette colours = field->qt()->palette();
    colours.setColor(QPalette::Base, Qt::white);
    field->qt()->setPalette(colours);
}

// The key goes on to the field either way.
void commitOnLeavingOrReturn(fw::TextField* field, const std::function<void()>& commit) {
    field->LostFocus.bind(commit);
    field->KeyDown.bind([commit](const QString& key) {
        if (fw::sameExact(key, GeneralU::gCR))
            commit();
        // Return followed by leaving the field calls commit twice; the second call finds the
        // changing mark cleared and does nothing.
        return false;
    });
}

} // namespace

cMetavalue::cMetavalue(QWidget* parent, const QString& name, int index) : fw::ContainerControl(parent, name, index) {
    resize(100, 20);
    // Created in the order Tab walks them, left to right: tick, symbol,
    // name. A later sibling lies over an earlier one, so the name field's
    // left edge covers the symbol field's right border (the symbol, a single
    // character at the left, stays in sight).
    metChk_ = new fw::CheckBox(this, QStringLiteral("metChk"));
    metChk_->setBounds(0, 0, 20, 20);
    metChk_->setHelpTag(QStringLiteral("Include this metavalue in the menu of ratings"));
    symtxt_ = new fw::TextField(this, QStringLiteral("symtxt"));
    symtxt_->setBounds(18, 3, 14, 18);
    symtxt_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    symtxt_->setHelpTag(QStringLiteral("Set the symbol for this metavale"));
    namTxt_ = new fw::TextField(this, QStringLiteral("namTxt"));
    // The symbol field ends at 18 + 14 = 32, so this field covers its last two pixels.
    namTxt_->setBounds(30, 3, 70, 18);
    namTxt_->setHelpTag(QStringLiteral("Set the name of this metavale"));
    for (fw::Control* c : {static_cast<fw::Control*>(metChk_), static_cast<fw::Control*>(namTxt_),
                           static_cast<fw::Control*>(symtxt_)})
        c->focusTarget()->setFont(fw::makeFont(QStringLiteral("System"), 10));
    whiteBackground(namTxt_);
    whiteBackground(symtxt_);

    metChk_->Action.bind([this] { metChk_Action(); });
    symtxt_->TextChange.bind([this] { symtxt_TextChange(); });
    commitOnLeavingOrReturn(symtxt_, [this] { doSymbolChange(symtxt_->text()); });
    namTxt_->TextChange.bind([this] { namTxt_TextChange(); });
    commitOnLeavingOrReturn(namTxt_, [this] { doNameChange(namTxt_->text()); });
}

void cMetavalue::Event_Open() {
    Init();
    fw::ContainerControl::Event_Open();
}

// Finds the grid window this row sits in by comparing top windows. With no match the link stays
// unset: the symbol then reads as the metavalue itself, the name as empty, and typing is reported
// to nobody.
void cMetavalue::Init() {
    SetBackground(fw::Color::fromValue(VersionU::gBackCol));
    for (const fw::Ref<GridWindow>& w : GridWindow::OpenWindows())
        if (w->window() && w->window() == trueWindow())
            itsGridWindow = w;
}

void cMetavalue::SetBackground(fw::Color colour) {
    for (fw::TextField* field : {namTxt_, symtxt_}) {
        QPalette colours = field->qt()->palette();
        colours.setColor(QPalette::Base, colour.toQColor());
        field->qt()->setPalette(colours);
    }
}

// Setting the fields fires their change handlers, which return at once while silent is set.
// Without it, filling the row would mark both fields as typed in.
void cMetavalue::SetSilent(const QString& meta, const QString& symbol, const QString& name, bool enabled) {
    silent = true;
    metavalue = meta;
    symtxt_->setText(symbol);
    namTxt_->setText(name);
    // A doubled ampersand stands for a plain one where a single one would mark a shortcut letter:
    // "R&D" is passed as "R&&D".
    metChk_->setValue(enabled);
    // Each of the row's controls is read with the metavalue it stands for.
    const QString spoken = QString(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
    metChk_->setSpokenName(spoken);
    symtxt_->setSpokenName(spoken + QStringLiteral(" symbol"));
    namTxt_->setSpokenName(spoken + QStringLiteral(" name"));
    silent = false;
}

QString cMetavalue::getCurrentSymbol() const {
    if (const fw::Ref<GridWindow> w = itsGridWindow.lock())
        return w->Document()->Data(metavalue).toString();
    return metavalue;
}

QString cMetavalue::getCurrentName() const {
    if (const fw::Ref<GridWindow> w = itsGridWindow.lock())
        return w->Document()->Data(metavalue + metavalue).toString();
    return {};
}

// A tick has no typing stage, so it is reported at once, without commit.
void cMetavalue::metChk_Action() {
    if (!silent)
        metaChanged(metavalue, metChk_->value());
}

void cMetavalue::symtxt_TextChange() {
    if (silent)
        return;
    // Only the first character counts: "ab" becomes "a", and an emptied field is accepted as an
    // empty symbol. A leading "&" is refused with a beep and the grid's symbol is put back, not
    // one typed earlier and still uncommitted.
    QString symbol = symtxt_->text().left(1);
    const bool accepted = !fw::sameExact(symbol, QStringLiteral("&"));
    if (!accepted) {
        QApplication::beep();
        symbol = getCurrentSymbol();
    }
    // One character at most: typing after the symbol leaves the symbol.
    silent = true;
    symtxt_->setText(symbol);
    silent = false;
    if (accepted) {
        symbolChanging = true;
        typed();
    }
}

void cMetavalue::namTxt_TextChange() {
    if (silent)
        return;
    nameChanging = true;
    typed();
}

void cMetavalue::typed() {
    if (const fw::Ref<GridWindow> w = itsGridWindow.lock())
        w->FieldTyped();
}

// True only for typing not yet committed that differs from the grid; typing a symbol and then
// restoring the old one gives false.
bool cMetavalue::symbolTyped() const { return symbolChanging && !fw::sameExact(symtxt_->text(), getCurrentSymbol()); }

bool cMetavalue::nameTyped() const { return nameChanging && !fw::sameExact(namTxt_->text(), getCurrentName()); }

void cMetavalue::doSymbolChange(const QString& text) {
    commit(symbolChanging, text, &cMetavalue::getCurrentSymbol, symbolChanged);
}

void cMetavalue::doNameChange(const QString& text) { commit(nameChanging, text, &cMetavalue::getCurrentName, nameChanged); }

// A text that differs only in letter case is a change: the user's spelling is kept.
void cMetavalue::commit(bool& changing, const QString& text, QString (cMetavalue::*current)() const,
                        const fw::Event<void(const QString&, const QString&)>& changed) {
    if (!changing)
        return;
    // Cleared before the event is raised, so that a handler which moves the focus does not commit
    // the same text again.
    changing = false;
    // Compared with the grid's present value, not with the text the field had when typing began.
    if (!fw::sameExact(text, (this->*current)()))
        changed(metavalue, text);
}

} // namespace tv
