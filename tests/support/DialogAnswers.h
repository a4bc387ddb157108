#pragma once
// Scripted answers for the message dialogs and pop-up menus, through the
// framework's test hooks. The code is what the user does: Alert 0 OK, 1
// Escape; Confirm 1 OK, 0 Cancel; Save 1 Save, 2 Don't Save, 0 Cancel. What
// the dialog showed is recorded in `seen` when given.
#include <QString>
#include <QStringList>
#include <QTest>

#include "framework/gui/Label.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "text/ui/MessageDialogs.h"

namespace tvtest {

struct SeenDialog {
    QString kind;   // "Alert", "Confirm" or "Save"
    QString heading;
    QString description;
};

inline void answerMessage(int code, SeenDialog* seen = nullptr) {
    fw::TestHooks::answerModal([code, seen](fw::Window& w) {
        if (auto* a = dynamic_cast<tv::AlertDlg*>(&w)) {
            if (seen)
                *seen = {QStringLiteral("Alert"), a->HeadingLbl->text(), a->DescriptionLbl->text()};
            if (code == 1)
                QTest::keyClick(a, Qt::Key_Escape);
            else
                a->okBtn->push();
        } else if (auto* c = dynamic_cast<tv::ConfirmDlg*>(&w)) {
            if (seen)
                *seen = {QStringLiteral("Confirm"), c->HeadingLbl->text(), c->descriptionLbl->text()};
            (code == 1 ? c->okButton : c->cancelBtn)->push();
        } else if (auto* s = dynamic_cast<tv::SaveDlg*>(&w)) {
            if (seen)
                *seen = {QStringLiteral("Save"), s->HeadingLbl->text(), s->descriptionLbl->text()};
            (code == 1 ? s->SaveBtn : code == 2 ? s->NoSaveBtn : s->CancelBtn)->push();
        } else {
            w.closeWindow();
        }
    });
}

// The next pop-up menu: the entry whose caption is `choice` is chosen (none
// when no entry has it), and the captions it offered, in order, are written
// into `offered`, which must outlive the menu.
inline void answerMenu(const QString& choice, QStringList* offered) {
    fw::TestHooks::answerPopUp([choice, offered](fw::MenuItem& base) -> fw::MenuItem* {
        fw::MenuItem* chosen = nullptr;
        offered->clear();
        for (fw::MenuItem* m : base.items()) {
            *offered << m->text();
            if (!chosen && m->text() == choice)
                chosen = m;
        }
        return chosen;
    });
}

} // namespace tvtest
