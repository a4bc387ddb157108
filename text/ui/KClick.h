#pragma once
// The drawn push button: a press shows it pressed for just over 10 ticks
// (1/60 s), draws it released and then raises Clicked. Near the ends (12
// pixels) a press on a mark opens the context menu (menu mark) or raises
// Dialog (dialog mark); a contextual click always opens the context menu.
// Over the marks the cursor shows what a press would do.
//
// From the keyboard: Space clicks; the menu key, Shift+F10 and Alt+Down open
// the context menu of a button that shows the menu mark or has entries (an
// analysis button has neither, and opens none); Alt+Return does what the
// dialog mark does. A screen reader has the same three as actions.
#include "text/ui/KBase.h"

namespace tv {

class KClick : public KBase {
public:
    using KBase::KBase;

    void DoClick() override;
    void DoMouseDown(int x, int y) override;
    void DoMouseMove(int x, int y) override;
    // A push button, pressed as it shows so, with a menu where it has the
    // menu mark or entries (Show menu) and the dialog mark's action where it
    // has one (kOptionsAction).
    fw::DrawnFace accessibleFace() const override;
    void doAccessibleAction(const QString& action, int item) override;
    static inline const QString kOptionsAction = QStringLiteral("Options");
    // Only a button that shows the menu mark or has entries has a menu for
    // the keyboard or a screen reader to open (an analysis button has neither).
    bool hasMenu() const { return (dec & 4) || !cmlist->isEmpty(); }
    // Its window gives it an Alt letter of its label, as it gives its push
    // buttons theirs: the letter is underlined, Alt and it press the button,
    // and a screen reader reads it as the press's keys.
    QString mnemonicCaption() const override { return markedLabel(); }
    void showMnemonic(const QString& marked) override { showLetter(marked); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace tv
