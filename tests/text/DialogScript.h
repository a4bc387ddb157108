#pragma once
// Scripted answers to the dialogs the text windows and panes show, for the
// tests of this folder: the save question gets `saveAnswer` (1 Save, 2 Don't
// Save, 0 Cancel) and a file chooser `filePath` ("" cancels). The one place
// that knows how dialogs are answered in tests.
#include <QString>

#include "text/SharedDialogs.h"

namespace tvtest {

class DialogScript {
public:
    explicit DialogScript(int saveAnswer, QString filePath = {})
        : scope_([this, saveAnswer, filePath](const tv::DialogRequest& r) {
              if (r.kind == tv::DialogKind::Save) {
                  ++saveQuestions;
                  return tv::DialogAnswer{saveAnswer, {}};
              }
              proposedName = r.defaultName;
              return tv::DialogAnswer{0, filePath};
          }) {}

    // How many save questions were asked.
    int saveQuestions = 0;
    // The name the last file chooser proposed.
    QString proposedName;

private:
    tv::DialogAnswerScope scope_;
};

} // namespace tvtest
