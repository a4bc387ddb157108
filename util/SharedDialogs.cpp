// The shared dialogs in use, and the ones that ask nobody.
#include "util/SharedDialogs.h"

#include <memory>
#include <optional>

#include <QDir>
#include <QFileInfo>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"

#include "util/OStream.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

std::unique_ptr<SharedDialogs>& installed() {
    static std::unique_ptr<SharedDialogs> dialogs = std::make_unique<SharedDialogs>();
    return dialogs;
}

// What the chooser looks at on the disk of a chosen name.
struct ChosenName {
    bool folder = false;
    bool link = false;
    bool exists = false;
    QString written;   // where a save lands (fw::writtenPath); "" for a link it may not follow
    QString refusedLink;
};

// The looks at the chosen name, made on a worker where the file layer works
// off the main thread, as every disk the user may choose may stop
// answering: nothing when the wait for the disk was stopped.
std::optional<ChosenName> lookAt(const QString& path) {
    // The chooser itself answers the events while it is open.
    const fw::DiskWorker::Scope offThread;
    const auto looks = std::make_shared<ChosenName>();
    if (!fw::DiskWorker::run(QStringLiteral("Looking at \u201C%1\u201D\u2026").arg(QFileInfo(path).fileName()),
                             [looks, path] {
                                 // Made by a child: a disk that holds a look
                                 // holds that child, never the program's end.
                                 const fw::CallsAside aside;
                                 looks->folder = fw::looks::isFolder(path);
                                 looks->link = fw::looks::isLink(path);
                                 looks->exists = fw::looks::exists(path);
                                 looks->written = fw::writtenPath(path, looks->refusedLink);
                             }))
        return std::nullopt;
    return *looks;
}

// The words of the question before the chosen name is replaced.
QString replaceQuestion(const QString& path, const ChosenName& chosen) {
    // Through a link the save overwrites the file it leads to, which may
    // lie anywhere: the words name that file.
    if (chosen.link)
        return QStringLiteral("\"%1\" is a link to \"%2\". Replacing it overwrites what that file holds.")
            .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(QDir::cleanPath(chosen.written)));
    return QStringLiteral("A file of that name already exists in this folder. Replacing it overwrites what it holds.");
}

} // namespace

bool SharedDialogs::Alert(const QString& heading, const QString& description, QWidget*) {
    GeneralU::gAlertESC = false;
    OStream& log = GeneralU::LogOutput();
    log.Writeln(heading);
    if (!description.isEmpty())
        log.Writeln(description);
    log.Flush();
    return false;
}

int SharedDialogs::Confirm(const QString&, const QString&, QWidget*, const QString&) {
    GeneralU::gConfirm = 0;
    return 0;
}

int SharedDialogs::Save(const QString&, const QString&, QWidget*) {
    GeneralU::gConfirm = 0;
    return 0;
}

int SharedDialogs::Question(const QString&, const QString&, QWidget*, const QString&, const QString&) {
    GeneralU::gConfirm = 0;
    return 0;
}

int SharedDialogs::Ask(const QString&, const QString& heading, const QString& description, QWidget* window,
                       const QString& first, const QString& second, int) {
    return Question(heading, description, window, first, second);
}

QString SharedDialogs::OpenFile(const QString&, const QString&, const QString&, const QString&) { return {}; }

QString SharedDialogs::SaveFile(const QString&, const QString&) { return {}; }

QString SharedDialogs::SaveFileUnasked(const QString& fileType, const QString& defaultName) {
    return SaveFile(fileType, defaultName);
}

SharedDialogs& SharedDialogs::Installed() { return *installed(); }

std::unique_ptr<SharedDialogs> SharedDialogs::Install(std::unique_ptr<SharedDialogs> dialogs) {
    std::unique_ptr<SharedDialogs> before = std::move(installed());
    installed() = dialogs ? std::move(dialogs) : std::make_unique<SharedDialogs>();
    return before;
}

QString ChooseOpenFile(const QString& title, const QString& actionCaption, const QString& prompt,
                       const QString& initialFolder) {
    return SharedDialogs::Installed().OpenFile(title, actionCaption, prompt, initialFolder);
}

QString ChooseSaveFile(const QString& fileType, const QString& defaultName, const QString& added) {
    SharedDialogs& dialogs = SharedDialogs::Installed();
    for (;;) {
        QString path = added.isEmpty() ? dialogs.SaveFile(fileType, defaultName)
                                       : dialogs.SaveFileUnasked(fileType, defaultName);
        if (path.isEmpty())
            return {};
        if (!added.isEmpty() && !path.endsWith(added, Qt::CaseInsensitive))
            path += added;
        const QString name = QFileInfo(path).fileName();
        // A disk that did not answer, and the user stopped the wait: nothing is saved.
        const std::optional<ChosenName> chosen = lookAt(path);
        if (!chosen)
            return {};
        // A folder is never written over, nor made the window's file (every
        // later Save would aim at it): refused before any question about
        // replacing, and the user chooses again.
        if (chosen->folder) {
            GeneralU::ShowAlert(QStringLiteral("\"%1\" is a folder").arg(name),
                                QStringLiteral("A file cannot be saved in the place of a folder. Choose another name."),
                                nullptr);
            continue;
        }
        // A link that a save may not follow (another user's, in a folder
        // every user may write) is refused before any question, and the
        // user chooses again; the save itself would refuse it too.
        if (chosen->written.isEmpty()) {
            GeneralU::ShowAlert(QStringLiteral("\"%1\" is a link that a save does not follow").arg(name),
                                chosen->refusedLink + QStringLiteral(". Choose another name."), nullptr);
            continue;
        }
        if (SharedDialogs::HeldElsewhere) {
            if (const QString holder = SharedDialogs::HeldElsewhere(path); !holder.isEmpty()) {
                GeneralU::ShowAlert(QStringLiteral("\"%1\" is open in another window").arg(name),
                                    QStringLiteral("The window \"%1\" shows this file. Close that window first, or save "
                                                   "under another name: two windows on one file would each write over "
                                                   "what the other saved.")
                                        .arg(holder),
                                    nullptr);
                return {};
            }
        }
        if (!added.isEmpty() && chosen->exists &&
            GeneralU::ShowConfirm(QStringLiteral("Replace \"%1\"?").arg(name), replaceQuestion(path, *chosen),
                                  nullptr) != 1)
            return {};
        return path;
    }
}

} // namespace tv
