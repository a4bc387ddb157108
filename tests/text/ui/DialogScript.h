#pragma once
// Scripted answers to the dialogs the text windows and panes show, for the
// tests of this folder: every save question gets `saveAnswer` (1 Save, 2 Don't
// Save, 0 Cancel) and every file chooser `filePath` ("" cancels), through the
// framework's test hooks for as long as the script lives.
#include <QString>

#include "framework/gui/TestHooks.h"
#include "support/DialogAnswers.h"

namespace tvtest {

class DialogScript {
public:
    explicit DialogScript(int saveAnswer, QString filePath = {}) {
        // The hooks answer first in, first out, one answer per dialog: queue
        // more than any test asks.
        for (int i = 0; i < kAnswers; ++i) {
            fw::TestHooks::answerModal([this, saveAnswer](fw::Window& w) {
                if (dynamic_cast<tv::SaveDlg*>(&w))
                    ++saveQuestions;
                answerOne(saveAnswer, w);
            });
            fw::TestHooks::answerFileDialog([this, filePath](const fw::FileDialogRequest& r) {
                proposedName = r.suggestedName;
                return filePath;
            });
        }
    }

    // How many save questions were asked.
    int saveQuestions = 0;
    // The name the last file chooser proposed.
    QString proposedName;

private:
    static constexpr int kAnswers = 16;

    static void answerOne(int code, fw::Window& w) {
        if (auto* s = dynamic_cast<tv::SaveDlg*>(&w))
            (code == 1 ? s->SaveBtn : code == 2 ? s->NoSaveBtn : s->CancelBtn)->push();
        else if (auto* c = dynamic_cast<tv::ConfirmDlg*>(&w))
            (code == 1 ? c->okButton : c->cancelBtn)->push();
        else if (auto* a = dynamic_cast<tv::AlertDlg*>(&w))
            a->okBtn->push();
        else
            w.closeWindow();
    }

    fw::TestHooks::Scope hooks_;
};

} // namespace tvtest
