/*
 * Asks the user for a colour, a file or a folder, or takes a scripted answer from TestHooks
 * instead. The file and folder functions return empty at once while NothingAsked is active;
 * otherwise they work out a starting folder, try for a scripted answer and only then show a
 * FileChooser. Paths from either source pass through chosen, which records the folder that later
 * dialogs may start in. The default, document and last folders are statics shared by the whole
 * process.
 */
#include "framework/gui/Dialogs.h"

#include <functional>
#include <memory>
#include <optional>

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "framework/core/DiskLooks.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Blocking.h"
#include "framework/gui/FileChooser.h"
#include "framework/gui/ScreenFit.h"
#include "framework/gui/TestHooks.h"

namespace fw {

namespace {

// Raised when mustAnswer() holds and nothing is scripted, so the run fails instead of waiting at a
// dialog.
[[noreturn]] void noAnswer(const char* what) {
    throw RuntimeException(QStringLiteral("No scripted answer for the %1").arg(QLatin1String(what)));
}

QStringList typeNames(const QList<FileType>& types) {
    QStringList names;
    for (const FileType& t : types)
        names << t.name;
    return names;
}

// No value tells the caller to show the real chooser. A value is final, even an empty one, which
// stands for a cancelled dialog.
std::optional<QString> scriptedPath(const char* what, const FileDialogRequest& request) {
    Blocking::begin();
    // Tested before mustAnswer(), so a request for the real dialog does not raise for want of an
    // answer.
    if (TestHooks::takeFileDialogOpen())
        return std::nullopt;
    if (auto answer = TestHooks::takeFileDialog(request))
        return *answer;
    if (TestHooks::mustAnswer())
        noAnswer(what);
    return std::nullopt;
}

// A static inside a function is made at its first use, so the setters work even while other
// statics are still being initialised.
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

// Whether `path` is a folder, nothing when the wait for its disk was stopped.
std::optional<bool> isFolderAnswered(const QString& path) {
    if (path.isEmpty())
        return false;
    // The look shares ownership of the result and has its own copy of the path, so it can still
    // finish after the wait was stopped and this function has returned.
    const auto folder = std::make_shared<bool>(false);
    if (!chooserLookedAt(path, [folder, path] { *folder = looks::isFolder(path); }))
        return std::nullopt;
    return *folder;
}

// A choice remembers its folder for the next dialog.
QString chosen(const QString& path, bool isItAFolder = false) {
    // "/a/b.txt" records "/a", but a chosen folder "/a/b" records itself. A cancelled dialog keeps
    // the folder recorded before.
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
    // An empty name comes back without a folder, which tells saveFile to look for the starting
    // folder itself.
    if (suggestedName.isEmpty())
        return suggestedName;
    if (info.isAbsolute()) {
        if (const std::optional<bool> looked = isFolderAnswered(suggestedName)) {
            isFolder = *looked;
            return suggestedName;
        }
        // For "/net/x.txt" on a disk that did not answer, "/net" is passed on to be skipped, and
        // x.txt is joined to whichever folder is found instead.
        return QDir(Dialogs::startFolder(folder, info.absolutePath())).filePath(info.fileName());
    }
    return QDir(Dialogs::startFolder(folder)).filePath(suggestedName);
}

// The chooser on the screen; the path chosen, "" when cancelled.
QString chosenIn(FileChooser& chooser) {
    const QPointer<FileChooser> alive = &chooser;
    if (chooser.exec() != QDialog::Accepted || !alive)
        return {};
    return chooser.selectedFile();
}

} // namespace

void Dialogs::setDefaultFolder(const QString& folder) { defaultFolder() = folder; }

void Dialogs::setDocumentFolder(std::function<QString()> folderOfFrontDocument) {
    documentFolder() = std::move(folderOfFrontDocument);
}

QString Dialogs::lastFolder() { return lastChosenFolder(); }

void Dialogs::forgetLastFolder() { lastChosenFolder().clear(); }

QString Dialogs::startFolder(const QString& folder, const QString& unanswered) {
    // Calling an empty std::function throws, so the case of no document folder set is tested
    // first.
    const QString document = documentFolder() ? documentFolder()() : QString();
    for (const QString& f : {folder, document, lastChosenFolder(), defaultFolder()}) {
        // Skipped by its exact text, so the user does not wait again for a folder just given up
        // on.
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

// A type "Pictures" with png and jpg becomes "Pictures (*.png *.jpg)"; one without extensions gets
// "*". The types are joined by ";;", the separator Qt uses.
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
    // The answer is nested: no outer value means nothing is scripted, while an outer value with
    // nothing inside is a scripted cancel.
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
    // QColorDialog gives an invalid colour when cancelled; the caller's colour is then left as it
    // was.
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
    // Without types the filter string is empty, and SkipEmptyParts makes that an empty list
    // instead of one blank filter.
    FileDialogRequest request{QStringLiteral("open-file"), title, prompt, start, {}, typeNames(types),
                              filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts)};
    if (auto p = scriptedPath("open-file dialog", request))
        return chosen(*p);
    const DialogsFitScreen fit;
    FileChooser chooser(FileChooser::Mode::Open, start, parent);
    if (!title.isEmpty())
        chooser.setWindowTitle(title);
    chooser.setNameFilters(filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    chooser.setPrompt(prompt);
    return chosen(chosenIn(chooser));
}

QString Dialogs::saveFile(const QList<FileType>& types, const QString& suggestedName, const QString& title, QWidget* parent,
                          const QString& folder, ExistingFile existing) {
    if (NothingAsked::active())
        return {};
    bool proposedFolder = false;
    const QString proposed = suggestedPath(suggestedName, folder, proposedFolder);
    // suggestedPath has already settled the folder of a proposed name, so startFolder is asked
    // here only when there is none.
    const QString start = proposed.isEmpty() ? startFolder(folder) : QFileInfo(proposed).absolutePath();
    const QString filters = nameFilters(types);
    const bool replaces = existing == ExistingFile::Replaced;
    FileDialogRequest request{QStringLiteral("save-file"), title, {}, start, suggestedName, typeNames(types),
                              filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts), replaces};
    if (auto p = scriptedPath("save-file dialog", request))
        return chosen(*p);
    const DialogsFitScreen fit;
    // A suggestion that is itself a folder is opened, and no file name is proposed from it.
    FileChooser chooser(FileChooser::Mode::Save, proposedFolder ? proposed : start, parent);
    if (!title.isEmpty())
        chooser.setWindowTitle(title);
    chooser.setNameFilters(filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    chooser.setConfirmOverwrite(replaces);
    if (!proposed.isEmpty() && !proposedFolder)
        chooser.proposeName(proposed);
    return chosen(chosenIn(chooser));
}

QString Dialogs::selectFolder(const QString& title, const QString& folder, QWidget* parent) {
    if (NothingAsked::active())
        return {};
    const QString start = startFolder(folder);
    if (auto p = scriptedPath("folder dialog", {QStringLiteral("folder"), title, {}, start, {}, {}, {}}))
        return chosen(*p, true);
    const DialogsFitScreen fit;
    FileChooser chooser(FileChooser::Mode::Folder, start, parent);
    if (!title.isEmpty())
        chooser.setWindowTitle(title);
    // The flag makes the next dialog start in the chosen folder and not in its parent.
    return chosen(chosenIn(chooser), true);
}

} // namespace fw
