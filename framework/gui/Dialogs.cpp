#include "framework/gui/Dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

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

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

// A choice remembers its folder for the next dialog.
QString chosen(const QString& path, bool isItAFolder = false) {
    if (!path.isEmpty())
        lastChosenFolder() = isItAFolder ? path : QFileInfo(path).absolutePath();
    return path;
}

// A suggested name with a folder keeps it; a bare name goes into the folder
// the dialog starts in.
QString suggestedPath(const QString& suggestedName, const QString& folder) {
    const QFileInfo info(suggestedName);
    if (suggestedName.isEmpty() || info.isAbsolute())
        return suggestedName;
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
        if (testOption(DontConfirmOverwrite) || !info.isSymLink() || info.isDir()) {
            QFileDialog::accept();
            return;
        }
        QString refused;
        const QString written = writtenPath(path, refused);
        if (!written.isEmpty() && info.exists()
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

QString Dialogs::startFolder(const QString& folder) {
    const QString document = documentFolder() ? documentFolder()() : QString();
    for (const QString& f : {folder, document, lastChosenFolder(), defaultFolder()})
        if (isFolder(f))
            return f;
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
    const QString proposed = suggestedPath(suggestedName, folder);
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
    if (!proposed.isEmpty() && !QFileInfo(proposed).isDir())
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
