#include "framework/gui/Dialogs.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QAbstractItemView>
#include <QColorDialog>
#include <QCompleter>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPointer>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <pwd.h>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Timer.h"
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
// (DiskWorker), as a chooser answers the events anyway: `look` at `path`
// there, false when the wait for its disk was stopped (the look then goes on
// alone, and must hold nothing of the caller's by reference).
bool lookedAt(const QString& path, std::function<void()> look) {
    const DiskWorker::Scope offThread;
    return DiskWorker::run(QStringLiteral("Looking at \u201C%1\u201D\u2026").arg(QDir::toNativeSeparators(path)),
                           [look = std::move(look)] {
                               // Made by a child: a disk that holds the look
                               // holds that child, never the program's end.
                               const CallsAside aside;
                               look();
                           });
}

// Whether `path` is a folder, nothing when the wait for its disk was stopped.
std::optional<bool> isFolderAnswered(const QString& path) {
    if (path.isEmpty())
        return false;
    const auto folder = std::make_shared<bool>(false);
    if (!lookedAt(path, [folder, path] { *folder = looks::isFolder(path); }))
        return std::nullopt;
    return *folder;
}

// The path Qt's chooser takes a name typed with a "~" at its start for:
// the home folder of the user ("~") or of the user named ("~name"), then
// the rest. The look at a user's entry may itself wait on a network: made
// where a disk is looked at.
QString tildeExpanded(const QString& typed) {
    if (!typed.startsWith(QLatin1Char('~')))
        return typed;
    const qsizetype slash = typed.indexOf(QLatin1Char('/'));
    const QString name = typed.mid(1, (slash < 0 ? typed.size() : slash) - 1);
    const QString rest = slash < 0 ? QString() : typed.mid(slash);
    if (name.isEmpty())
        return QDir::homePath() + rest;
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwnam_r(name.toLocal8Bit().constData(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_dir && *found->pw_dir)
        return QString::fromLocal8Bit(found->pw_dir) + rest;
    return typed;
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

// Qt's chooser, of every kind (open, save, folder). What was chosen may lie
// on a disk that does not answer: Qt's own accept looks at it on the main
// thread, so it is looked at first on a worker under the box with Stop,
// which leaves the chooser open for another choice; a disk that answered
// has what Qt's accept looks at next fresh in the system's hold. A save's
// own question before a file is replaced names, for a name that is a link,
// the file the save overwrites (the chooser's usual words name only the
// link). A link that a save may not follow (writtenPath) is not asked
// about: the save refuses it in words.
class Chooser : public QFileDialog {
public:
    // Made in `folder`, one already looked at: Qt's chooser looks first at
    // the folder it is made in, on the main thread, and else at the last
    // one visited, which may lie on a disk that no longer answers.
    explicit Chooser(const QString& folder) : QFileDialog(nullptr, {}, folder), lookIn_(labelText(LookIn)) {
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& entered) { listed_.insert(entered); });
        typedLookOut_.setInterval(50);
        connect(&typedLookOut_, &QTimer::timeout, this, &Chooser::typedLookOver);
    }

    // What a caller sets anew at each use; nothing of an earlier use stays.
    void prepare(const QString& title, FileMode mode, AcceptMode acceptMode, const QString& filters,
                 const QString& folder, const QString& prompt) {
        watchTheNameField();
        // A look at a name typed in the last use, perhaps still held by its
        // disk, goes on alone.
        typedLook_.reset();
        typedLookOut_.stop();
        listed_.insert(folder);
        // The folder first: what the chooser does as its modes change looks
        // at the folder it shows, which is the last use's till then.
        setDirectory(folder);
        setFileMode(mode);
        setAcceptMode(acceptMode);
        setOptions(mode == Directory ? ShowDirsOnly : Options());
        setWindowTitle(!title.isEmpty()                ? title
                       : acceptMode == AcceptSave      ? tr("Save As")
                       : mode == Directory             ? tr("Find Directory")
                                                       : tr("Open"));
        // No filter given: every file, not the last caller's kinds.
        setNameFilter(filters.isEmpty() ? tr("All Files (*)") : filters);
        setLabelText(LookIn, prompt.isEmpty() ? lookIn_ : prompt);
    }

    // The proposed name stands in the name field, not selected in the list
    // as well (a chooser used before has the row at once), so that a name
    // typed over it is the one chosen.
    void propose(const QString& path) {
        selectFile(path);
        if (auto* list = findChild<QAbstractItemView*>(QStringLiteral("listView")); list && list->selectionModel())
            list->selectionModel()->clear();
    }

    // Its window on the screen ends, as a chooser's end ended it: the focus
    // (the platform's, Qt's, a screen reader's) leaves it for the window
    // under it. Its completion list closes first (still up where the
    // chooser closed on a Return in it, it would take the program's keys),
    // and forgets what was typed: a listing that comes later (of the file
    // just saved) would open it again, over no chooser.
    void endOnScreen() {
        forgetTheChoice();
        for (QCompleter* completer : findChildren<QCompleter*>()) {
            completer->setCompletionPrefix(QString());
            if (QWidget* list = completer->popup(); list && list->isVisible())
                list->hide();
        }
        destroy();
    }

    // Qt's chooser lists on a thread of its own, one folder after another:
    // one whose disk stopped answering holds it, and it lists nothing more
    // (not even a local folder) till the disk answers. What this use had it
    // list is looked at again on a worker as it closes, as that thread looks
    // at a folder (the folder and each of its entries), and the next use
    // asks whether that look answered.
    void lookAgainAtWhatWasListed() {
        auto answered = std::make_shared<std::atomic<bool>>(false);
        listingAnswered_ = answered;
        const std::vector<QString> folders(listed_.begin(), listed_.end());
        listed_.clear();
        DiskWorker::runWithin(
            0,
            [folders, answered] {
                // The looks at the folder and at each entry are made by a
                // child: a disk that holds one holds that child, not the
                // program's end. The listing itself is read here.
                const CallsAside aside;
                for (const QString& typed : folders) {
                    const QString folder = tildeExpanded(typed);
                    (void)looks::exists(folder);
                    QDirIterator entries(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
                    while (entries.hasNext())
                        (void)looks::exists(entries.next());
                }
                *answered = true;
            },
            QStringLiteral("Looking again at what a chooser listed"));
    }
    // Whether the look of lookAgainAtWhatWasListed answered, given up to
    // half a second, the events answered meanwhile (a chooser asked again
    // at once, or on a loaded machine, its look of a local folder not yet
    // over).
    bool listingAnswered() const {
        if (!listingAnswered_ || *listingAnswered_)
            return true;
        const std::shared_ptr<std::atomic<bool>> answered = listingAnswered_;
        QEventLoop wait;
        QTimer look;
        look.setInterval(5);
        QObject::connect(&look, &QTimer::timeout, &wait, [&wait, answered] {
            if (*answered)
                wait.quit();
        });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
        fw::startTimer(limit, 500);
        fw::startTimer(look);
        wait.exec();
        return *answered;
    }

    // What Qt's chooser writes to the user's settings of Qt as it ends (its
    // sidebar, the folders visited, the last folder, how it shows them),
    // from which the next chooser is made, of this start or a later one: a
    // kept chooser never ends, so it writes them as it closes. Written on a
    // worker, as the home folder may lie on a disk that does not answer.
    void keepSettings() const {
        std::vector<std::pair<QString, QVariant>> values;
        if (const auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter")); splitter && !splitter->sizes().isEmpty())
            values.emplace_back(QStringLiteral("sidebarWidth"), splitter->sizes().constFirst());
        if (const auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) {
            values.emplace_back(QStringLiteral("shortcuts"), QUrl::toStringList(sidebarUrls()));
            values.emplace_back(QStringLiteral("treeViewHeader"), details->header()->saveState());
        }
        QStringList visited;
        for (const QString& folder : history())
            visited << QUrl::fromLocalFile(folder).toString();
        values.emplace_back(QStringLiteral("history"), visited);
        values.emplace_back(QStringLiteral("lastVisited"), directoryUrl().toString());
        values.emplace_back(QStringLiteral("viewMode"),
                            QString::fromLatin1(QMetaEnum::fromType<ViewMode>().valueToKey(viewMode())));
        values.emplace_back(QStringLiteral("qtVersion"), QStringLiteral(QT_VERSION_STR));
        DiskWorker::runWithin(
            200,
            [values] {
                QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
                settings.beginGroup(QStringLiteral("FileDialog"));
                for (const auto& [key, value] : values)
                    settings.setValue(key, value);
                settings.endGroup();
                settings.sync();
            },
            QStringLiteral("Keeping a chooser's settings"));
    }

    void accept() override {
        const QStringList paths = selectedFiles();
        if (paths.isEmpty())
            return;
        const QString path = paths.constFirst();
        const bool saving = acceptMode() == AcceptSave;
        struct Looks {
            bool link = false;
            bool folder = false;
            bool exists = false;
            QString written;
        };
        const auto looks = std::make_shared<Looks>();
        if (!lookedAt(path, [looks, path, saving] {
                looks->link = fw::looks::isLink(path);
                looks->folder = fw::looks::isFolder(path);
                looks->exists = fw::looks::exists(path);
                QString refused;
                if (saving && looks->link && !looks->folder)
                    looks->written = writtenPath(path, refused);
            }))
            return;
        if (!saving || testOption(DontConfirmOverwrite) || !looks->link || looks->folder) {
            QFileDialog::accept();
            return;
        }
        const QString written = looks->written;
        if (!written.isEmpty() && looks->exists
            && QMessageBox::warning(this, windowTitle(),
                                    QStringLiteral("\u201C%1\u201D is a link to \u201C%2\u201D.\nReplacing it "
                                                   "overwrites what that file holds. Do you want to replace it?")
                                        .arg(QFileInfo(path).fileName(),
                                             QDir::toNativeSeparators(QDir::cleanPath(written))),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
            return;
        // Asked once: the chooser's own question does not follow.
        setOption(DontConfirmOverwrite, true);
        QFileDialog::accept();
        setOption(DontConfirmOverwrite, false);
    }

private:
    // Qt's own answers to a name typed into the chooser (the row it names
    // selected, the state of the Open button) look at the path typed on the
    // main thread, a path that may lead into a disk that stopped answering.
    // So they come once a look at that path on a worker answered: at once
    // for a disk that answers; once it answers, for one that is slow, the
    // keys typed meanwhile answered by one look at what stands there then;
    // never while it does not, the main thread answering meanwhile.
    void watchTheNameField() {
        if (nameWatched_)
            return;
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        nameWatched_ = true;
        disconnect(name, SIGNAL(textChanged(QString)), this, nullptr);
        connect(name, &QLineEdit::textChanged, this, &Chooser::typed);
    }
    void typed(const QString& text) {
        typedText_ = text;
        if (!typedLook_)
            lookAtTyped(text);
    }
    void lookAtTyped(const QString& text) {
        // The paths Qt's answers look at: the name in the folder shown, or
        // the path typed (a "~" at its start a home folder, found by the
        // look), and its folder.
        const QString shown = directory().absolutePath();
        const QString path = text.startsWith(QLatin1Char('~')) ? text : QDir(shown).absoluteFilePath(text);
        const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (!text.isEmpty() && !folder.isEmpty())
            listed_.insert(folder);
        const QString inShown = shown + QLatin1Char('/') + text;
        auto answered = std::make_shared<std::atomic<bool>>(false);
        typedLook_ = answered;
        lookedText_ = text;
        if (text.isEmpty() || DiskWorker::runWithin(
                                  100,
                                  [path, folder, inShown, answered] {
                                      QFileInfo(inShown).stat();
                                      if (!folder.isEmpty())
                                          QFileInfo(tildeExpanded(folder)).stat();
                                      QFileInfo(tildeExpanded(path)).stat();
                                      *answered = true;
                                  },
                                  QStringLiteral("Looking at a typed name"))) {
            typedLook_.reset();
            answerTyped(text);
            return;
        }
        fw::startTimer(typedLookOut_);
    }
    void typedLookOver() {
        if (!typedLook_ || !*typedLook_)
            return;
        typedLook_.reset();
        typedLookOut_.stop();
        if (typedText_ == lookedText_)
            answerTyped(typedText_);
        else
            lookAtTyped(typedText_);
    }
    void answerTyped(const QString& text) {
        QMetaObject::invokeMethod(this, "_q_autoCompleteFileName", Q_ARG(QString, text));
        QMetaObject::invokeMethod(this, "_q_updateOkButton");
    }

    // The name and the row chosen go, unseen by the chooser's own handlers:
    // told of the change, they would look at what it shows (the folder,
    // the file chosen) on the main thread, on a disk that may no longer
    // answer.
    void forgetTheChoice() {
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            const QSignalBlocker quiet(name);
            name->clear();
        }
        for (auto* view : findChildren<QAbstractItemView*>())
            if (QItemSelectionModel* rows = view->selectionModel()) {
                const QSignalBlocker quiet(rows);
                rows->clear();
            }
    }

    QString lookIn_;
    // The folders this use had Qt's listing thread list.
    std::set<QString> listed_;
    // Whether the look of the last use's folders answered.
    std::shared_ptr<std::atomic<bool>> listingAnswered_;
    bool nameWatched_ = false;
    // The look at a typed name still out (set once it answered), the text
    // it looked at, the text standing now; asked after while it is out.
    std::shared_ptr<std::atomic<bool>> typedLook_;
    QString lookedText_;
    QString typedText_;
    QTimer typedLookOut_;
};

// Qt's chooser lists a folder on a thread of its own, which a disk that
// stops answering holds in the kernel, and the chooser's end waits for that
// thread: the main thread would be held as the chooser closes, for as long
// as the disk does not answer. So no chooser ends: each is hidden as it
// closes and kept for the next (one more for a chooser asked while one is
// open). Kept by nothing that ends, it never waits at the program's end
// either. The choosers of folders are kept apart: the listing of one holds
// no files, and a file chooser that had been one would offer none to
// complete a name typed into it.
std::vector<QPointer<Chooser>>& idleChoosers(bool ofFolders) {
    static auto* idle = new std::vector<QPointer<Chooser>>[2];
    return idle[ofFolders ? 1 : 0];
}

// A kept chooser whose listing thread a disk still holds would list nothing
// in its next use, and its end would wait for that thread: it is set aside
// here for good, hidden, never ended (a leak on purpose), and a new chooser
// serves instead.
std::vector<QPointer<Chooser>>& choosersAside() {
    static auto* aside = new std::vector<QPointer<Chooser>>;
    return *aside;
}

// A kept chooser in use, prepared for its caller; kept again after it.
// `folder`: where it starts, already looked at.
class ChooserInUse {
public:
    ChooserInUse(QWidget* parent, bool ofFolders, const QString& folder) : ofFolders_(ofFolders) {
        auto& idle = idleChoosers(ofFolders);
        while (!idle.empty() && !chooser_) {
            chooser_ = idle.back();
            idle.pop_back();
            if (chooser_ && !chooser_->listingAnswered()) {
                choosersAside().push_back(chooser_);
                chooser_ = nullptr;
            }
        }
        if (!chooser_)
            chooser_ = new Chooser(folder);
        chooser_->setParent(parent, chooser_->windowFlags());
    }
    ~ChooserInUse() {
        // Gone with a window it was over, which ended meanwhile.
        if (!chooser_)
            return;
        chooser_->keepSettings();
        chooser_->lookAgainAtWhatWasListed();
        chooser_->hide();
        chooser_->endOnScreen();
        // Kept by no window, which would end it with its own end.
        chooser_->setParent(nullptr, chooser_->windowFlags());
        idleChoosers(ofFolders_).push_back(chooser_);
    }
    ChooserInUse(const ChooserInUse&) = delete;
    ChooserInUse& operator=(const ChooserInUse&) = delete;

    Chooser* operator->() const { return chooser_; }
    // The path chosen; "" when cancelled.
    QString exec() {
        const QPointer<Chooser> chooser = chooser_;
        if (chooser->exec() != QDialog::Accepted || !chooser || chooser->selectedFiles().isEmpty())
            return {};
        return chooser->selectedFiles().constFirst();
    }

private:
    bool ofFolders_;
    QPointer<Chooser> chooser_;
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
    ChooserInUse dlg(parent, false, start);
    dlg->prepare(title, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, filters, start, prompt);
    return chosen(dlg.exec());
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
    ChooserInUse dlg(parent, false, start);
    dlg->prepare(title, QFileDialog::AnyFile, QFileDialog::AcceptSave, filters, proposedFolder ? proposed : start,
                 {});
    dlg->setOption(QFileDialog::DontConfirmOverwrite, !replaces);
    if (!proposed.isEmpty() && !proposedFolder)
        dlg->propose(proposed);
    return chosen(dlg.exec());
}

QString Dialogs::selectFolder(const QString& title, const QString& folder, QWidget* parent) {
    if (NothingAsked::active())
        return {};
    const QString start = startFolder(folder);
    if (auto p = scriptedPath("folder dialog", {QStringLiteral("folder"), title, {}, start, {}, {}, {}}))
        return chosen(*p, true);
    const DialogsFitScreen fit;
    ChooserInUse dlg(parent, true, start);
    dlg->prepare(title, QFileDialog::Directory, QFileDialog::AcceptOpen, {}, start, {});
    return chosen(dlg.exec(), true);
}

} // namespace fw
