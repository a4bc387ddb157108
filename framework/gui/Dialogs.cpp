#include "framework/gui/Dialogs.h"

#include <memory>
#include <optional>

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "framework/core/DiskWorker.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/Blocking.h"
#include "framework/gui/ScreenFit.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"

namespace fw {

namespace {

[[noreturn]] void noAnswer(const char* what) {
    throw RuntimeException(QStringLiteral("No scripted answer for the %1").arg(QLatin1String(what)));
}

QStringList typeNames(const QList<FileType>& types) {
    QStringList names;
    for (const FileType& t : types)
        names << t.name;
    return names;
}

std::optional<QString> scriptedPath(const char* what, const FileDialogRequest& request) {
    Blocking::begin();
    if (TestHooks::takeFileDialogOpen())
        return std::nullopt;
    if (auto answer = TestHooks::takeFileDialog(request))
        return *answer;
    if (TestHooks::mustAnswer())
        noAnswer(what);
    return std::nullopt;
}

QString& defaultFolder() {
    static QString folder;
    return folder;
}

std::function<QString()>& documentFolder() {
    static std::function<QString()> folder;
    return folder;
}

QString& lastChosenFolder() {
    static QString folder;
    return folder;
}

// A disk that stops answering (a share whose server hangs) holds whatever
// looks at it, so a chooser's looks run on a worker under the box with Stop
// (DiskWorker), as a chooser answers the events anyway: whether `path` is
// a folder, nothing when the wait for its disk was stopped.
std::optional<bool> isFolderAnswered(const QString& path) {
    if (path.isEmpty())
        return false;
    const DiskWorker::Scope offThread;
    const auto folder = std::make_shared<bool>(false);
    if (!DiskWorker::run(QStringLiteral("Looking at \u201C%1\u201D\u2026").arg(QDir::toNativeSeparators(path)),
                         [folder, path] { *folder = QFileInfo(path).isDir(); }))
        return std::nullopt;
    return *folder;
}

// A choice remembers its folder for the next dialog.
QString chosen(const QString& path, bool isItAFolder = false) {
    if (!path.isEmpty())
        lastChosenFolder() = isItAFolder ? path : QFileInfo(path).absolutePath();
    return path;
}

// A suggested name with a folder keeps it, unless that folder's disk did
// not answer and the user stopped the wait: the name then goes, as a bare
// name does, into the folder the dialog starts in. `isFolder`: the path
// given back names a folder.
QString suggestedPath(const QString& suggestedName, const QString& folder, bool& isFolder) {
    isFolder = false;
    const QFileInfo info(suggestedName);
    if (suggestedName.isEmpty())
        return suggestedName;
    if (info.isAbsolute()) {
        if (const std::optional<bool> looked = isFolderAnswered(suggestedName)) {
            isFolder = *looked;
            return suggestedName;
        }
        return QDir(Dialogs::startFolder(folder, info.absolutePath())).filePath(info.fileName());
    }
    return QDir(Dialogs::startFolder(folder)).filePath(suggestedName);
}

// The save chooser, whose own question before a file is replaced names,
// for a name that is a link, the file the save overwrites (the chooser's
// usual words name only the link). A link that a save may not follow
// (writtenPath) is not asked about: the save refuses it in words.
class SaveChooser : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QString path = selectedFiles().value(0);
        const QFileInfo info(path);
        // The name typed may lie on a disk that does not answer: looked at
        // on a worker under the box with Stop, which leaves the chooser
        // open for another name. A disk that answered has what Qt's own
        // accept looks at next fresh in the system's hold.
        struct Looks {
            bool link = false;
            bool folder = false;
            bool exists = false;
            QString written;
        };
        const auto looks = std::make_shared<Looks>();
        {
            const DiskWorker::Scope offThread;
            if (!DiskWorker::run(QStringLiteral("Looking at \u201C%1\u201D\u2026").arg(QDir::toNativeSeparators(path)),
                                 [looks, path] {
                                     const QFileInfo there(path);
                                     looks->link = there.isSymLink();
                                     looks->folder = there.isDir();
                                     looks->exists = there.exists();
                                     QString refused;
                                     if (looks->link && !looks->folder)
                                         looks->written = writtenPath(path, refused);
                                 }))
                return;
        }
        if (testOption(DontConfirmOverwrite) || !looks->link || looks->folder) {
            QFileDialog::accept();
            return;
        }
        const QString written = looks->written;
        if (!written.isEmpty() && looks->exists
            && QMessageBox::warning(this, windowTitle(),
                                    QStringLiteral("\u201C%1\u201D is a link to \u201C%2\u201D.\nReplacing it "
                                                   "overwrites what that file holds. Do you want to replace it?")
                                        .arg(info.fileName(), QDir::toNativeSeparators(QDir::cleanPath(written))),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
            return;
        // Asked once: the chooser's own question does not follow.
        setOption(DontConfirmOverwrite, true);
        QFileDialog::accept();
        setOption(DontConfirmOverwrite, false);
    }
};

} // namespace

void Dialogs::setDefaultFolder(const QString& folder) { defaultFolder() = folder; }

void Dialogs::setDocumentFolder(std::function<QString()> folderOfFrontDocument) {
    documentFolder() = std::move(folderOfFrontDocument);
}

QString Dialogs::lastFolder() { return lastChosenFolder(); }

void Dialogs::forgetLastFolder() { lastChosenFolder().clear(); }

QString Dialogs::startFolder(const QString& folder, const QString& unanswered) {
    const QString document = documentFolder() ? documentFolder()() : QString();
    for (const QString& f : {folder, document, lastChosenFolder(), defaultFolder()}) {
        if (!unanswered.isEmpty() && f == unanswered)
            continue;
        const std::optional<bool> looked = isFolderAnswered(f);
        // A disk that did not answer: the chooser starts at home, and looks
        // at no other folder that may lie on it.
        if (!looked)
            break;
        if (*looked)
            return f;
    }
    return QDir::homePath();
}

QString Dialogs::nameFilters(const QList<FileType>& types) {
    QStringList filters;
    for (const FileType& t : types) {
        QStringList patterns;
        for (const QString& e : t.extensions)
            patterns << QStringLiteral("*.") + e;
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(t.name, patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

bool Dialogs::selectColor(QColor& color, const QString& prompt, QWidget* parent) {
    // Nobody there to choose: as cancelled.
    if (NothingAsked::active())
        return false;
    Blocking::begin();
    if (auto answer = TestHooks::takeColor()) {
        if (!*answer)
            return false;
        color = **answer;
        return true;
    }
    if (TestHooks::mustAnswer())
        noAnswer("colour dialog");
    const DialogsFitScreen fit;
    const QColor chosen = QColorDialog::getColor(color, parent, prompt);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

QString Dialogs::openFile(const QList<FileType>& types, const QString& title, const QString& folder, QWidget* parent,
                          const QString& prompt) {
    if (NothingAsked::active())
        return {};
    const QString start = startFolder(folder);
    const QString filters = nameFilters(types);
    FileDialogRequest request{QStringLiteral("open-file"), title, prompt, start, {}, typeNames(types),
                              filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts)};
    if (auto p = scriptedPath("open-file dialog", request))
        return chosen(*p);
    const DialogsFitScreen fit;
    QFileDialog dlg(parent, title, start, filters);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (!prompt.isEmpty())
        dlg.setLabelText(QFileDialog::LookIn, prompt);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return chosen(dlg.selectedFiles().constFirst());
}

QString Dialogs::saveFile(const QList<FileType>& types, const QString& suggestedName, const QString& title, QWidget* parent,
                          const QString& folder, ExistingFile existing) {
    if (NothingAsked::active())
        return {};
    bool proposedFolder = false;
    const QString proposed = suggestedPath(suggestedName, folder, proposedFolder);
    const QString start = proposed.isEmpty() ? startFolder(folder) : QFileInfo(proposed).absolutePath();
    const QString filters = nameFilters(types);
    const bool replaces = existing == ExistingFile::Replaced;
    FileDialogRequest request{QStringLiteral("save-file"), title, {}, start, suggestedName, typeNames(types),
                              filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts), replaces};
    if (auto p = scriptedPath("save-file dialog", request))
        return chosen(*p);
    const DialogsFitScreen fit;
    SaveChooser dlg(parent, title, proposed.isEmpty() ? start : proposed, filters);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !replaces);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // Chosen again, as Qt's own chooser of a save does it: the proposed name
    // stands in the name field, no longer selected in the list as well, so
    // that a name typed over it is the one chosen.
    if (!proposed.isEmpty() && !proposedFolder)
        dlg.selectFile(proposed);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return chosen(dlg.selectedFiles().constFirst());
}

QString Dialogs::selectFolder(const QString& title, const QString& folder, QWidget* parent) {
    if (NothingAsked::active())
        return {};
    const QString start = startFolder(folder);
    if (auto p = scriptedPath("folder dialog", {QStringLiteral("folder"), title, {}, start, {}, {}, {}}))
        return chosen(*p, true);
    const DialogsFitScreen fit;
    return chosen(QFileDialog::getExistingDirectory(parent, title, start), true);
}

} // namespace fw
