// The file choosers of the file helpers.
#include "text/SharedDialogs.h"

#include "framework/core/Text.h"
#include "framework/gui/Dialogs.h"
#include "util/FileTypes.h"

namespace tv {

QString ChooseOpenFile(const QString& title, const QString& actionCaption, const QString& prompt,
                       const QString& initialFolder) {
    // The platform's dialog names its own button; the caption is not shown.
    (void)actionCaption;
    return fw::Dialogs::openFile({}, title, initialFolder, nullptr, prompt);
}

QString ChooseSaveFile(const QString& fileType, const QString& defaultName) {
    return fw::Dialogs::saveFile(FileTypes::DialogTypes(fileType), defaultName);
}

} // namespace tv
