#pragma once
// One meta value of a grid in a 100 by 20 row: a check box (the value is
// offered in the menus of ratings), a one-character symbol field and a name
// field. The row only shows and reports: it tells its window of a tick at
// once, and of a symbol or name edit once, when the edit is committed
// (Return or leaving the field) and the text differs from what the grid
// holds. It never writes into the grid, and keeps no copy of it: what is
// "current" is read back from the grid of its window each time.
//
// The symbol field keeps only its first character; "&" is refused with a
// beep and the grid's symbol put back. While `silent` is set the row's own
// control events do nothing, so the window fills it without events:
//
//   row->SetSilent("?", grid->Data("?").toString(), grid->Data("??").toString(), true);
#include "framework/core/Ref.h"
#include "framework/core/Color.h"
#include "framework/gui/ContainerControl.h"
#include "framework/gui/Event.h"

namespace fw {
class CheckBox;
class TextField;
} // namespace fw

namespace tv {

class GridWindow;

class cMetavalue : public fw::ContainerControl {
public:
    cMetavalue(QWidget* parent, const QString& name, int index = -1);

    bool silent = false;
    // "?", "*", "~", "!" or "^": the grid key of the symbol; written twice,
    // the key of the name.
    QString metavalue;
    // The grid window the row sits on, found when the row opens; none on any
    // other window, where the current symbol is the code and the name empty.
    fw::WeakRef<GridWindow> itsGridWindow;
    // The field was typed in since its last commit.
    bool symbolChanging = false;
    bool nameChanging = false;
    // A field typed in holds a text its commit would hand to the grid:
    // words still being typed, which the window's title shows.
    bool editTyped() const { return symbolTyped() || nameTyped(); }
    bool symbolTyped() const;
    bool nameTyped() const;

    fw::CheckBox* metChk() const { return metChk_; }
    fw::TextField* symtxt() const { return symtxt_; }
    fw::TextField* namTxt() const { return namTxt_; }

    // Puts the code, symbol, name and tick in place without any event; the
    // change marks stay as they were.
    void SetSilent(const QString& meta, const QString& symbol, const QString& name, bool enabled);
    // The background of both text fields.
    void SetBackground(fw::Color colour);
    QString getCurrentSymbol() const;
    QString getCurrentName() const;
    // Commit a pending edit: nothing unless the field was typed in; the
    // event only when the text differs, letter for letter, from the grid's.
    void doSymbolChange(const QString& text);
    void doNameChange(const QString& text);
    // Run when the row opens: the application's background, and the grid window.
    void Init();

    void Event_Open() override;

    // (row's code, new state)
    fw::Event<void(const QString&, bool)> metaChanged{this};
    // (row's code, new symbol)
    fw::Event<void(const QString&, const QString&)> symbolChanged{this};
    // (row's code, new name)
    fw::Event<void(const QString&, const QString&)> nameChanged{this};

private:
    void metChk_Action();
    void symtxt_TextChange();
    void namTxt_TextChange();
    // Tells the grid window of the typing: its work moved, its title's mark.
    void typed();
    // Clears the mark; raises `changed` when the text differs from the current one.
    void commit(bool& changing, const QString& text, QString (cMetavalue::*current)() const,
                const fw::Event<void(const QString&, const QString&)>& changed);

    fw::CheckBox* metChk_ = nullptr;
    fw::TextField* symtxt_ = nullptr;
    fw::TextField* namTxt_ = nullptr;
};

} // namespace tv
