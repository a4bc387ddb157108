// The shared dialogs with windows.
#include "text/ui/WindowDialogs.h"

#include <QWidget>

#include "framework/gui/Dialogs.h"
#include "text/ui/MessageDialogs.h"
#include "util/FileTypes.h"

namespace tv {

bool WindowDialogs::Alert(const QString& heading, const QString& description, QWidget* parent) {
    return AlertDlg::Run(heading, description, parent);
}

int WindowDialogs::Confirm(const QString& heading, const QString& description, QWidget* parent) {
    return ConfirmDlg::Run(heading, description, parent);
}

int WindowDialogs::Save(const QString& heading, const QString& description, QWidget* window) {
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    return SaveDlg::Run(heading, description, window);
}

QString WindowDialogs::OpenFile(const QString& title, const QString&, const QString& prompt,
                                const QString& initialFolder) {
    return fw::Dialogs::openFile({}, title, initialFolder, nullptr, prompt);
}

QString WindowDialogs::SaveFile(const QString& fileType, const QString& defaultName) {
    return fw::Dialogs::saveFile(FileTypes::DialogTypes(fileType), defaultName);
}

} // namespace tv
