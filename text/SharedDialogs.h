#pragma once
// The shared dialogs: the three message dialogs (text/MessageDialogs.h) and
// the open- and save-file choosers that the file helpers show. Everything
// that would block is answered in tests through the framework's test hooks
// (fw::TestHooks::answerModal for the message dialogs, answerFileDialog for
// the choosers); on a platform without a display a dialog without an answer
// raises RuntimeException instead of waiting for a user who is not there.
#include <QString>

#include "text/MessageDialogs.h"

namespace tv {

// The open-file dialog; "" when cancelled.
QString ChooseOpenFile(const QString& title = {}, const QString& actionCaption = {},
                       const QString& prompt = {}, const QString& initialFolder = {});
// The save-file dialog for a kind of file ("" or "any": every file) and a
// proposed name; "" when cancelled.
QString ChooseSaveFile(const QString& fileType, const QString& defaultName);

} // namespace tv
