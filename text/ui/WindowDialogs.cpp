// The shared dialogs with windows.
#include "text/ui/WindowDialogs.h"

#include <QFileInfo>
#include <QWidget>

#include "framework/gui/Dialogs.h"
#include "text/ui/MessageDialogs.h"
#include "util/FileTypes.h"

namespace tv {

bool WindowDialogs::Alert(const QString& heading, const QString& description, QWidget* parent) {
    return AlertDlg::Run(heading, description, parent);
}

int WindowDialogs::Confirm(const QString& heading, const QString& description, QWidget* parent,
                           const QString& okCaption) {
    return ConfirmDlg::Run(heading, description, parent, okCaption);
}

namespace {

// The window a question is about comes to the front first.
void bringForward(QWidget* window) {
    // With no window nothing is raised, and the dialog then runs with a null parent. A hidden
    // window is shown first, since raising or activating does not make it visible.
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

} // namespace

// Unlike Alert and Confirm, which pass their parent straight on, this changes the window's state
// before the dialog runs: a hidden window stays shown afterwards, whatever the answer.
int WindowDialogs::Save(const QString& heading, const QString& description, QWidget* window) {
    bringForward(window);
    return SaveDlg::Run(heading, description, window);
}

int WindowDialogs::Question(const QString& heading, const QString& description, QWidget* window,
                            const QString& first, const QString& second) {
    bringForward(window);
    return SaveDlg::Run(heading, description, window, first, second);
}

int WindowDialogs::Ask(const QString& title, const QString& heading, const QString& description, QWidget* window,
                       const QString& first, const QString& second, int defaultAnswer) {
    bringForward(window);
    // The braces carry the title and the default answer together as one last argument; Save and
    // Question leave it out and so get the dialog's own defaults.
    return SaveDlg::Run(heading, description, window, first, second, {title, defaultAnswer});
}

QString WindowDialogs::OpenFile(const QString& title, const QString&, const QString& prompt,
                                const QString& initialFolder) {
    return fw::Dialogs::openFile({}, title, initialFolder, nullptr, prompt);
}

namespace {

QString chooseToSave(const QString& fileType, const QString& defaultName, fw::Dialogs::ExistingFile existing) {
    // A kind that is no registered document kind (a picture export) filters
    // by the extension of the name it proposes.
    QList<fw::FileType> types = FileTypes::DialogTypes(fileType);
    // The suffix is what follows the last dot: "Chart.png" gives "png", "a.tar.gz" gives "gz", and
    // a name without a dot gives an empty one, which leaves the types as they are.
    const QString extension = QFileInfo(defaultName).suffix();
    // Only a single type that has no extensions takes the proposed name's; a kind that brings its
    // own keeps them, even when the name ends differently.
    if (types.size() == 1 && types[0].extensions.isEmpty() && !extension.isEmpty())
        types[0].extensions = {extension};
    return fw::Dialogs::saveFile(types, defaultName, {}, nullptr, {}, existing);
}

} // namespace

QString WindowDialogs::SaveFile(const QString& fileType, const QString& defaultName) {
    return chooseToSave(fileType, defaultName, fw::Dialogs::ExistingFile::Replaced);
}

// Differs from SaveFile only in the last argument: here dealing with a file that already exists is
// left to the caller.
QString WindowDialogs::SaveFileUnasked(const QString& fileType, const QString& defaultName) {
    return chooseToSave(fileType, defaultName, fw::Dialogs::ExistingFile::AskedByCaller);
}

} // namespace tv
