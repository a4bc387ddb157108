/*
 * Runs a file dialog whose disk work is done on workers while the main thread polls for results.
 * enter() makes a folder current, raises generation_ and calls list(), which hands a Listing to a
 * worker; pollListings() collects finished ones and filled() turns them into rows of entries_,
 * which both views show through one sorting and filtering proxy. typed() sends the folder part of
 * a typed path down the same route for completion. accept() looks at the named path before it sets
 * chosen_. The settings in kept() are shared between choosers: the constructor copies them in and
 * done() writes them back.
 */
#include "framework/gui/FileChooser.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

#include <QAbstractItemView>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>

#include "framework/core/CallsAside.h"
#include "framework/core/DiskLooks.h"
#include "framework/core/DiskWorker.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Timer.h"

namespace fw {

namespace {

// The path and folder roles are set on the name column's items alone, so code that holds an index
// of another column goes through siblingAtColumn(kName) first. kSortRole is set in all four
// columns.
enum Role { kPathRole = Qt::UserRole + 1, kFolderRole, kSortRole };
// The order is that of the header labels and of the items in appendRow(); kColumns is the count,
// 4.
enum Column { kName, kSize, kKind, kModified, kColumns };

// The settings every chooser shares: read once from their file (on a
// worker), written to it as a chooser closes (on a worker).
struct Kept {
    // The main thread and the workers share the fields below, so they are read and changed under
    // this lock. It is let go before disk calls, so that a slow disk does not make the main thread
    // wait here.
    std::mutex lock;
    QString file;
    bool asked = false;     // the read was begun
    bool changed = false;   // a chooser closed before the read came
    QList<QUrl> shortcuts;
    QStringList history;
    FileChooser::View view = FileChooser::View::List;
    QString lastVisited;
    std::uint64_t written = 0;   // the last write that reached the file
};
Kept& kept() {
    static auto* k = new Kept;   // used by workers that may outlive the program's statics
    return *k;
}

// settingsFrom() cuts what it reads to these limits; enter() and setSidebarUrls() keep to them
// while a chooser runs.
constexpr qsizetype kMostHistory = 20;
constexpr qsizetype kMostShortcuts = 50;
constexpr qint64 kMostSettingsBytes = 1 << 20;

// The settings as their file has them.
void readSettings(const QByteArray& bytes, Kept& into) {
    // The caller holds into.lock. Each of the four settings is replaced, so a key the file lacks
    // goes back to its default.
    FileChooser::Settings read = FileChooser::settingsFrom(bytes);
    into.shortcuts = std::move(read.shortcuts);
    into.history = std::move(read.history);
    into.view = read.view;
    into.lastVisited = std::move(read.lastVisited);
}

// The caller holds from.lock. The keys and the two view words must stay the ones settingsFrom()
// looks for, or what is written here is dropped at the next read.
QByteArray settingsBytes(const Kept& from) {
    QJsonArray shortcuts;
    for (const QUrl& u : from.shortcuts)
        shortcuts.append(u.toString());
    QJsonObject o;
    o.insert(QLatin1String("shortcuts"), shortcuts);
    o.insert(QLatin1String("history"), QJsonArray::fromStringList(from.history));
    o.insert(QLatin1String("view"),
             from.view == FileChooser::View::Detail ? QLatin1String("Detail") : QLatin1String("List"));
    o.insert(QLatin1String("lastVisited"), from.lastVisited);
    return QJsonDocument(o).toJson();
}

// Read once, by the first chooser: given a moment, then left to come later.
void readSettingsOnce() {
    Kept& k = kept();
    QString file;
    {
        // The test and the setting of asked share one lock, so the read is begun once. The block
        // ends before runWithin() because the job takes the same lock, which is not recursive.
        const std::lock_guard<std::mutex> lock(k.lock);
        if (k.asked || k.file.isEmpty())
            return;
        k.asked = true;
        file = k.file;
    }
    DiskWorker::runWithin(
        300,
        [file] {
            const CallsAside aside;
            QByteArray bytes;
            QString why;
            if (!readRegularFile(file, kMostSettingsBytes, bytes, why))
                return;
            Kept& k = kept();
            const std::lock_guard<std::mutex> lock(k.lock);
            // A chooser that closed while the file was being read has put newer settings in k; the
            // late read must not replace them.
            if (!k.changed)
                readSettings(bytes, k);
        },
        QStringLiteral("Reading a chooser's settings"));
}

// A settings file that is not one a chooser writes (damaged, cut short,
// too large, edited by hand) is read as holding nothing; before a chooser's
// write takes its place it is kept beside it under a name of its own, so
// that nothing the user had in it is lost.
void keepAsideIfDamaged(const QString& file) {
    if (!looks::exists(file))
        return;
    QByteArray bytes;
    QString why;
    // An empty file holds nothing to lose and counts as whole, as does one whose top level is a
    // JSON object. A file that could not be read goes on to be renamed.
    const bool read = readRegularFile(file, kMostSettingsBytes, bytes, why);
    if (read && (bytes.isEmpty() || QJsonDocument::fromJson(bytes).isObject()))
        return;
    const QByteArray from = QFile::encodeName(file);
    for (int n = 1; n <= 100; ++n) {
        // The names tried are file.damaged, then file.damaged-2, file.damaged-3 and so on up to
        // file.damaged-100.
        const QByteArray to = from + (n == 1 ? QByteArray(".damaged") : ".damaged-" + QByteArray::number(n));
        // Only a name already taken (EEXIST) leads to the next one; a rename that worked, or
        // failed for another reason, ends the search.
        if (sys::renameNoReplace(from.constData(), to.constData()) == 0 || errno != EEXIST)
            return;
    }
}

void writeSettings() {
    Kept& k = kept();
    static std::atomic<std::uint64_t> made{0};
    QString file;
    QByteArray bytes;
    {
        const std::lock_guard<std::mutex> lock(k.lock);
        if (k.file.isEmpty())
            return;
        file = k.file;
        // Turned into bytes under the lock, so the worker writes one consistent state and needs no
        // further look at the settings.
        bytes = settingsBytes(k);
    }
    // Numbers the writes in the order they were asked for, since their workers may run in another
    // order.
    const std::uint64_t mine = ++made;
    DiskWorker::runWithin(
        0,
        [file, bytes, mine] {
            // Held for the whole write, so two workers do not work on the file at once. It is a
            // lock apart from k.lock, which the main thread needs and which therefore is not held
            // while the disk is busy.
            static std::mutex oneAtATime;
            const std::lock_guard<std::mutex> order(oneAtATime);
            Kept& k = kept();
            {
                const std::lock_guard<std::mutex> lock(k.lock);
                // A newer write already reached the file. If write 2 ran before write 1, written
                // is 2 and write 1 stops here instead of putting old settings back.
                if (k.written > mine)
                    return;
            }
            const CallsAside aside;
            const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
            // Makes the last folder of the path, for the user alone. The result is not looked at:
            // the folder usually exists, and a real failure shows when the write fails.
            sys::mkdir(folder.constData(), 0700);
            keepAsideIfDamaged(file);
            QString why;
            if (writeFileAtomically(file, bytes, false, why)) {
                // Recorded after a successful write only, so a failed newer write does not keep an
                // older one from being made.
                const std::lock_guard<std::mutex> lock(k.lock);
                k.written = mine;
            }
        },
        QStringLiteral("Keeping a chooser's settings"));
}

// The patterns of a filter "Grid (*.tgrid *.txt)" (every file: "*").
QList<QRegularExpression> patternsOf(const QString& filter) {
    // Takes the last pair of brackets, at the end of the text: "Grid (*.tgrid *.txt)" gives
    // "*.tgrid *.txt", which the loop splits into two patterns. A filter without brackets is
    // itself read as the list.
    static const QRegularExpression inBrackets(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch m = inBrackets.match(filter);
    const QString list = m.hasMatch() ? m.captured(1) : filter;
    QList<QRegularExpression> out;
    // wildcardToRegularExpression() anchors the pattern to the whole name, so "*.txt" takes
    // "NOTES.TXT" (case is ignored) but not "a.txt.bak".
    for (const QString& p : list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                  QRegularExpression::CaseInsensitiveOption);
    return out;
}

bool matches(const QString& name, const QList<QRegularExpression>& patterns) {
    // A filter that names no pattern lets each name through instead of hiding them all.
    if (patterns.isEmpty())
        return true;
    return std::any_of(patterns.begin(), patterns.end(),
                       [&name](const QRegularExpression& p) { return p.match(name).hasMatch(); });
}

// One decimal, in units of 1024: 1536 bytes are shown as 1.5 of the kilobyte unit, written as the
// locale does.
QString sizeText(qint64 size) { return QLocale().formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat); }

QString kindText(const QString& name, bool folder, bool link) {
    QString kind;
    if (folder) {
        kind = FileChooser::tr("Folder");
    } else {
        // suffix() is what follows the last dot, so "a.tar.gz" is a "gz File", and as a link "gz
        // File (link)".
        const QString suffix = QFileInfo(name).suffix();
        kind = suffix.isEmpty() ? FileChooser::tr("File") : FileChooser::tr("%1 File").arg(suffix);
    }
    return link ? FileChooser::tr("%1 (link)").arg(kind) : kind;
}

// Folders first (either way the list is sorted), then by the column's key.
class Shown : public QSortFilterProxyModel {
public:
    explicit Shown(const FileChooser::Mode mode, QObject* parent) : QSortFilterProxyModel(parent), mode_(mode) {
        // Runs of digits compare as numbers, so "file2" comes before "file10".
        collator_.setNumericMode(true);
        collator_.setCaseSensitivity(Qt::CaseInsensitive);
    }
    void setPatterns(QList<QRegularExpression> patterns) {
        patterns_ = std::move(patterns);
        // Makes the proxy ask filterAcceptsRow() again for the rows it has; without it the views
        // would go on showing the old type's files.
        invalidateFilter();
    }
    // Whether an entry is shown: folders, and files of the type chosen.
    bool shows(const QString& name, bool folder) const {
        // Tested before the folder case, so hidden folders are left out as well as hidden files.
        if (name.startsWith(QLatin1Char('.')))
            return false;
        if (folder)
            return true;
        // Choosing a folder shows no files, whatever the patterns say. The completion names are
        // put through this same test, so they agree with the views.
        return mode_ != FileChooser::Mode::Folder && matches(name, patterns_);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QModelIndex i = sourceModel()->index(row, kName, parent);
        return shows(i.data().toString(), i.data(kFolderRole).toBool());
    }
    bool lessThan(const QModelIndex& l, const QModelIndex& r) const override {
        const bool lf = l.siblingAtColumn(kName).data(kFolderRole).toBool();
        const bool rf = r.siblingAtColumn(kName).data(kFolderRole).toBool();
        // For a descending sort the proxy turns the comparison round, so the answer is turned
        // round here too. With a folder on the left and a file on the right, ascending says the
        // folder is less; descending says it is not, which again puts it on top.
        if (lf != rf)
            return sortOrder() == Qt::AscendingOrder ? lf : rf;
        const QVariant a = l.data(kSortRole);
        const QVariant b = r.data(kSortRole);
        // These two columns keep plain numbers under kSortRole; their shown text is formatted for
        // the locale and would sort wrongly ("9" after "10").
        if (l.column() == kSize || l.column() == kModified)
            return a.toLongLong() < b.toLongLong();
        const int c = collator_.compare(a.toString(), b.toString());
        if (c != 0)
            return c < 0;
        // Names the collator holds equal, such as "A.txt" and "a.txt", and files of the same kind
        // are ordered by exact name, so that their order does not depend on how the disk listed
        // them.
        return l.siblingAtColumn(kName).data().toString() < r.siblingAtColumn(kName).data().toString();
    }

private:
    FileChooser::Mode mode_;
    QList<QRegularExpression> patterns_;
    QCollator collator_;
};

}   // namespace

// Expands a leading "~" or "~name". "~/a" has its slash at 1, so name is empty and the home path
// takes the place of "~"; "~guest/x" has it at 6, giving name "guest" and rest "/x". Text that
// does not begin with "~" comes back unchanged.
QString chooserTildeExpanded(const QString& typed) {
    if (!typed.startsWith(QLatin1Char('~')))
        return typed;
    const qsizetype slash = typed.indexOf(QLatin1Char('/'));
    const QString name = typed.mid(1, (slash < 0 ? typed.size() : slash) - 1);
    const QString rest = slash < 0 ? QString() : typed.mid(slash);
    if (name.isEmpty())
        return QDir::homePath() + rest;
    struct passwd entry {};
    struct passwd* found = nullptr;
    // getpwnam_r() puts the strings that entry points to into this buffer, so pw_dir is copied
    // into a QString before the function returns.
    std::vector<char> buffer(16384);
    // A result of 0 with found still null means there is no such user. The text then stays as
    // typed, and chooserPathOf() takes it as a name within the folder. The lookup may have to wait
    // for a user database, which is a reason to call this on a worker.
    if (::getpwnam_r(name.toLocal8Bit().constData(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_dir && *found->pw_dir)
        return QString::fromLocal8Bit(found->pw_dir) + rest;
    return typed;
}

// The result is absolute as long as folder is, with "." and ".." resolved in the text alone:
// "../b" typed in "/data/a" becomes "/data/a/../b" and then "/data/b".
QString chooserPathOf(const QString& typed, const QString& folder) {
    const QString expanded = chooserTildeExpanded(typed);
    return QDir::cleanPath(QDir::isAbsolutePath(expanded) ? expanded : QDir(folder).filePath(expanded));
}

// On false the callers here return at once and leave the dialog open. They pass results out
// through a shared_ptr captured by value, so the memory that look() writes to lives as long as
// look itself does.
bool chooserLookedAt(const QString& path, std::function<void()> look) {
    const DiskWorker::Scope offThread;
    return DiskWorker::run(QStringLiteral("Looking at \u201C%1\u201D\u2026").arg(QDir::toNativeSeparators(path)),
                           [look = std::move(look)] {
                               // Made by a child: a disk that holds the look
                               // holds that child, never the program's end.
                               const CallsAside aside;
                               look();
                           });
}

QString chooserListingLine(const QString& folder) {
    return QStringLiteral("Listing \u201C%1\u201D").arg(QDir::toNativeSeparators(folder));
}

// A folder's listing, made on a worker and taken on the main thread.
struct FileChooser::Listing {
    // One entry as filled() needs it, with links already followed: folder, size and modified are
    // those of the target, and link tells that the entry itself is a link.
    struct Entry {
        QString name;
        bool folder = false;
        bool link = false;
        qint64 size = 0;
        qint64 modified = 0;   // ms since the epoch; 0 unknown
    };
    // The worker fills the found fields and sets done under this lock. Once the main thread has
    // seen done under the same lock, it may read them without it, as the worker writes no more.
    std::mutex lock;
    bool done = false;
    // Asked (the main thread's alone until done).
    QString typed;   // the folder as typed or shown
    // A relative typed folder is resolved against this copy, so the answer does not shift when the
    // user moves on meanwhile.
    QString shown;   // the folder shown when asked
    int generation = 0;
    bool forCompletion = false;
    QString typedFolder;   // the typed folder part the completion is for
    // Found (the worker's until done).
    QString folder;
    std::vector<Entry> entries;
    QString error;
};

namespace {

// Lists on the calling thread (a worker's, its calls made by a child).
void listHere(const QString& typed, const QString& shown, std::vector<FileChooser::Listing::Entry>& out,
              QString& folder, QString& error) {
    folder = chooserPathOf(typed, shown);
    // Cleared first and copied right after the failure, because the calls that build the message
    // could change errno.
    errno = 0;
    const std::optional<std::vector<looks::FolderEntry>> found =
        looks::folderEntries(folder, FileChooser::kMostEntries);
    if (!found) {
        const int e = errno;
        error = e == E2BIG ? FileChooser::tr("\u201C%1\u201D holds more than %2 entries.")
                                 .arg(QDir::toNativeSeparators(folder))
                                 .arg(FileChooser::kMostEntries)
                           : FileChooser::tr("\u201C%1\u201D cannot be listed: %2.")
                                 .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(e)));
        return;
    }
    // The root already ends in a slash, so none is added there; "/tmp" becomes "/tmp/" and each
    // entry's name is simply appended.
    const QByteArray base = QFile::encodeName(folder) + (folder.endsWith(QLatin1Char('/')) ? "" : "/");
    out.reserve(found->size());
    for (const looks::FolderEntry& e : *found) {
        FileChooser::Listing::Entry entry;
        entry.name = QFile::decodeName(e.name);
        const QByteArray path = base + e.name;
        struct stat st {};
        bool link = e.type == DT_LNK;
        // Some file systems do not give an entry's type with the listing; then lstat(), which does
        // not follow links, tells whether it is one.
        if (e.type == DT_UNKNOWN && sys::lstat(path.constData(), &st) == 0)
            link = S_ISLNK(st.st_mode);
        entry.link = link;
        // stat() follows links, so a link to a folder counts as a folder and can be gone into.
        // Sizes are kept for regular files and are 0 for the rest.
        if (sys::stat(path.constData(), &st) == 0) {
            entry.folder = S_ISDIR(st.st_mode);
            entry.size = S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
            // Seconds and nanoseconds become milliseconds: 5 s and 250000000 ns give 5250.
            entry.modified = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        } else {
            // A link whose target is gone, or an entry that may not be looked at, is still listed.
            // The type from the listing decides whether it is a folder; size and time stay 0, and
            // the date is left blank.
            entry.folder = e.type == DT_DIR;
        }
        out.push_back(std::move(entry));
    }
}

}   // namespace

// Works on the bytes alone, without lock or disk. Bytes that are not a JSON object give an empty
// object, and with it the defaults: no shortcuts, no history, the list view and no last folder.
FileChooser::Settings FileChooser::settingsFrom(const QByteArray& bytes) {
    Settings into;
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    // Gathers the non-empty strings of an array, most of them at the limit; a missing key, a value
    // that is no array, or members of another type are passed over.
    const auto strings = [&o](const char* key, qsizetype most) {
        QStringList out;
        for (const QJsonValue& v : o.value(QLatin1String(key)).toArray())
            if (v.isString() && !v.toString().isEmpty() && out.size() < most)
                out << v.toString();
        return out;
    };
    // Only local files make a place. The limit is applied before this test, so an entry of another
    // scheme uses up one of the 50.
    for (const QString& s : strings("shortcuts", kMostShortcuts))
        if (const QUrl url(s); url.isLocalFile())
            into.shortcuts << url;
    for (const QString& s : strings("history", kMostHistory))
        if (QDir::isAbsolutePath(s))
            into.history << s;
    into.view = o.value(QLatin1String("view")).toString() == QLatin1String("Detail") ? View::Detail
                                                                                     : View::List;
    if (const QString last = o.value(QLatin1String("lastVisited")).toString(); QDir::isAbsolutePath(last))
        into.lastVisited = last;
    return into;
}

// A new path forgets the settings of the old one and clears asked, so the next chooser or
// lastVisited() reads the new file. The same path again changes nothing, which keeps settings
// already in memory.
void FileChooser::setSettingsFile(const QString& path) {
    Kept& k = kept();
    const std::lock_guard<std::mutex> lock(k.lock);
    if (k.file == path)
        return;
    k.file = path;
    k.asked = false;
    k.changed = false;
    k.shortcuts.clear();
    k.history.clear();
    k.view = View::List;
    k.lastVisited.clear();
}

// Starts the read if no chooser has done so. The answer is empty while the read has not come, or
// when no folder was kept.
QString FileChooser::lastVisited() {
    readSettingsOnce();
    Kept& k = kept();
    const std::lock_guard<std::mutex> lock(k.lock);
    return k.lastVisited;
}

FileChooser::FileChooser(Mode mode, const QString& folder, QWidget* parent) : QDialog(parent), mode_(mode) {
    setObjectName(QStringLiteral("FileChooser"));
    readSettingsOnce();
    {
        // Copied under the lock, since a late read may still be writing to k. From here the dialog
        // works on its own copies until keepSettings().
        Kept& k = kept();
        const std::lock_guard<std::mutex> lock(k.lock);
        shortcuts_ = k.shortcuts;
        history_ = k.history;
        view_ = k.view;
    }
    lookIn_ = tr("Look in:");
    // build() makes the widgets and models that the calls below work on, so it comes before them.
    build();
    setPrompt({});
    setWindowTitle(mode == Mode::Save ? tr("Save As") : mode == Mode::Folder ? tr("Find Directory") : tr("Open"));
    setViewMode(view_);
    setNameFilters({});
    updatePlaces();
    // Called before enter() adds the start folder to history_, so the folders looked at are those
    // from the kept settings.
    lookAtPlaces();
    enter(folder.isEmpty() ? QDir::homePath() : folder);
}

FileChooser::~FileChooser() = default;

void FileChooser::build() {
    auto* grid = new QGridLayout(this);

    lookInLabel_ = new QLabel(this);
    lookInLabel_->setObjectName(QStringLiteral("lookInLabel"));
    lookInCombo_ = new QComboBox(this);
    lookInCombo_->setObjectName(QStringLiteral("lookInCombo"));
    lookInCombo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lookInCombo_->setMinimumContentsLength(20);
    lookInLabel_->setBuddy(lookInCombo_);
    // activated comes from the user's choice alone, not from updateLookIn() filling the box again.
    // Choosing the folder already shown does nothing.
    connect(lookInCombo_, &QComboBox::activated, this, [this](int i) {
        const QString f = lookInCombo_->itemData(i).toString();
        if (!f.isEmpty() && f != folder_)
            enter(f);
    });

    const auto tool = [this](const char* name, QStyle::StandardPixmap icon, const QString& tip, QKeySequence keys) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon, nullptr, this));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setAutoRaise(true);
        // The shortcut works from anywhere in the dialog, so it must not clash with a key the
        // views or the name field need.
        if (!keys.isEmpty())
            b->setShortcut(keys);
        return b;
    };
    backButton_ = tool("backButton", QStyle::SP_ArrowBack, tr("Back"), QKeySequence(Qt::ALT | Qt::Key_Left));
    forwardButton_ =
        tool("forwardButton", QStyle::SP_ArrowForward, tr("Forward"), QKeySequence(Qt::ALT | Qt::Key_Right));
    parentButton_ =
        tool("toParentButton", QStyle::SP_FileDialogToParent, tr("Parent Folder"), QKeySequence(Qt::ALT | Qt::Key_Up));
    newFolderButton_ = tool("newFolderButton", QStyle::SP_FileDialogNewFolder, tr("New Folder"), {});
    listModeButton_ = tool("listModeButton", QStyle::SP_FileDialogListView, tr("List View"), {});
    detailModeButton_ = tool("detailModeButton", QStyle::SP_FileDialogDetailedView, tr("Detail View"), {});
    for (QToolButton* b : {listModeButton_, detailModeButton_})
        b->setCheckable(true);
    connect(backButton_, &QToolButton::clicked, this, [this] {
        if (back_.isEmpty())
            return;
        // back_ ends with the most recent folder and forward_ begins with the next one. After A,
        // B, C, back_ is [A, B]; Back makes forward_ [C] and enters B, and Back again makes it [B,
        // C] and enters A. enter() gets false, as it would otherwise record the move and clear
        // forward_.
        forward_.prepend(folder_);
        enter(back_.takeLast(), false);
    });
    connect(forwardButton_, &QToolButton::clicked, this, [this] {
        if (forward_.isEmpty())
            return;
        // The mirror of Back: from A with forward_ [B, C], A joins back_, B is entered and [C] is
        // left.
        back_ << folder_;
        enter(forward_.takeFirst(), false);
    });
    connect(parentButton_, &QToolButton::clicked, this, [this] {
        // The root is its own parent, so the comparison below stops there.
        const QString up = QFileInfo(folder_).absolutePath();
        if (up != folder_)
            enter(up);
    });
    connect(newFolderButton_, &QToolButton::clicked, this, &FileChooser::newFolder);
    connect(listModeButton_, &QToolButton::clicked, this, [this] { setViewMode(View::List); });
    connect(detailModeButton_, &QToolButton::clicked, this, [this] { setViewMode(View::Detail); });

    auto* top = new QHBoxLayout;
    top->addWidget(lookInLabel_);
    top->addWidget(lookInCombo_, 1);
    for (QToolButton* b :
         {backButton_, forwardButton_, parentButton_, newFolderButton_, listModeButton_, detailModeButton_})
        top->addWidget(b);
    grid->addLayout(top, 0, 0, 1, 3);

    auto* split = new QSplitter(this);
    split->setChildrenCollapsible(false);
    sidebar_ = new QListWidget(split);
    sidebar_->setObjectName(QStringLiteral("sidebar"));
    sidebar_->setAccessibleName(tr("Places"));
    sidebar_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sidebar_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item && item->flags().testFlag(Qt::ItemIsEnabled))
            enter(item->data(kPathRole).toString());
    });
    // A click on the place already shown is passed over, while activating it (above) enters it
    // again and so lists it afresh.
    connect(sidebar_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString f = item ? item->data(kPathRole).toString() : QString();
        if (!f.isEmpty() && f != folder_ && item->flags().testFlag(Qt::ItemIsEnabled))
            enter(f);
    });
    connect(sidebar_, &QListWidget::customContextMenuRequested, this, &FileChooser::sidebarMenu);
    sidebar_->installEventFilter(this);

    entries_ = new QStandardItemModel(0, kColumns, this);
    entries_->setHorizontalHeaderLabels({tr("Name"), tr("Size"), tr("Kind"), tr("Date Modified")});
    shown_ = new Shown(mode_, this);
    shown_->setSourceModel(entries_);
    shown_->setSortRole(kSortRole);
    // Sets a sort column from the start, so rows keep this order until a header is clicked in the
    // detail view.
    shown_->sort(kName, Qt::AscendingOrder);

    views_ = new QStackedWidget(split);
    listView_ = new QListView(views_);
    listView_->setObjectName(QStringLiteral("listView"));
    listView_->setAccessibleName(tr("Files"));
    listView_->setModel(shown_);
    listView_->setFlow(QListView::TopToBottom);
    listView_->setWrapping(true);
    listView_->setResizeMode(QListView::Adjust);
    listView_->setUniformItemSizes(true);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView_ = new QTreeView(views_);
    treeView_->setObjectName(QStringLiteral("treeView"));
    treeView_->setAccessibleName(tr("Files"));
    treeView_->setModel(shown_);
    // Both views share the list's selection model, so the current row survives a change of view.
    // The rest of the code can ask listView_ alone, and the one currentRowChanged connection below
    // serves both.
    treeView_->setSelectionModel(listView_->selectionModel());
    treeView_->setRootIsDecorated(false);
    treeView_->setItemsExpandable(false);
    treeView_->setUniformRowHeights(true);
    treeView_->setSortingEnabled(true);
    treeView_->sortByColumn(kName, Qt::AscendingOrder);
    treeView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView_->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
    treeView_->header()->setStretchLastSection(false);
    views_->addWidget(listView_);
    views_->addWidget(treeView_);
    // Words in the view, where its rows would be: the folder being listed,
    // or why it cannot be.
    const auto words = [](QAbstractItemView* view) {
        // A child of the viewport with a layout there, so it fills the place of the rows and
        // follows the view's size.
        auto* label = new QLabel(view->viewport());
        label->setObjectName(QStringLiteral("listingWords"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        auto* l = new QVBoxLayout(view->viewport());
        l->addWidget(label);
        label->hide();
        return label;
    };
    listWords_ = words(listView_);
    treeWords_ = words(treeView_);
    for (QAbstractItemView* v :
         {static_cast<QAbstractItemView*>(listView_), static_cast<QAbstractItemView*>(treeView_)}) {
        connect(v, &QAbstractItemView::doubleClicked, this, &FileChooser::activated);
        // Lets eventFilter() see Return and Backspace before the view does.
        v->installEventFilter(this);
    }
    connect(listView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &FileChooser::rowChosen);
    split->addWidget(sidebar_);
    split->addWidget(views_);
    split->setStretchFactor(1, 1);
    split->setSizes({160, 480});
    grid->addWidget(split, 1, 0, 1, 3);

    auto* nameLabel = new QLabel(mode_ == Mode::Folder ? tr("Folder:") : tr("File &name:"), this);
    nameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("fileNameEdit"));
    nameLabel->setBuddy(name_);
    completions_ = new QStringListModel(this);
    completer_ = new QCompleter(completions_, this);
    completer_->setCaseSensitivity(Qt::CaseSensitive);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    name_->setCompleter(completer_);
    completer_->popup()->installEventFilter(this);
    // textEdited comes from the user's typing alone, so setText() from code starts no completion;
    // textChanged, below, comes from both, as the button's state depends on the text however it
    // came.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { typed(text); });
    connect(name_, &QLineEdit::textChanged, this, &FileChooser::updateButtons);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(name_, 2, 1);

    auto* typeLabel = new QLabel(tr("Files of type:"), this);
    typeLabel->setObjectName(QStringLiteral("fileTypeLabel"));
    types_ = new QComboBox(this);
    types_->setObjectName(QStringLiteral("fileTypeCombo"));
    typeLabel->setBuddy(types_);
    connect(types_, &QComboBox::currentIndexChanged, this, &FileChooser::applyFilter);
    grid->addWidget(typeLabel, 3, 0);
    grid->addWidget(types_, 3, 1);

    buttons_ = new QDialogButtonBox(Qt::Vertical, this);
    buttons_->setObjectName(QStringLiteral("buttonBox"));
    // Choosing a folder uses the Open button under another label, and updateButtons() must ask for
    // the same standard button to find it.
    QPushButton* ok = buttons_->addButton(mode_ == Mode::Save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    if (mode_ == Mode::Folder)
        ok->setText(tr("&Choose"));
    ok->setDefault(true);
    buttons_->addButton(QDialogButtonBox::Cancel);
    connect(buttons_, &QDialogButtonBox::accepted, this, &FileChooser::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &FileChooser::reject);
    grid->addWidget(buttons_, 2, 2, 2, 1);

    // Workers touch only their Listing, not the dialog; this timer brings the results over to the
    // main thread. It runs while listings_ holds something and stops when that is empty.
    poll_ = new QTimer(this);
    poll_->setInterval(15);
    connect(poll_, &QTimer::timeout, this, &FileChooser::pollListings);

    // Reading order.
    QWidget* order[] = {lookInCombo_,
                        backButton_,
                        forwardButton_,
                        parentButton_,
                        newFolderButton_,
                        listModeButton_,
                        detailModeButton_,
                        sidebar_,
                        listView_,
                        treeView_,
                        name_,
                        types_,
                        ok,
                        buttons_->button(QDialogButtonBox::Cancel)};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    resize(720, 460);
}

void FileChooser::setNameFilters(const QStringList& filters) {
    // Clearing and filling the box would otherwise run applyFilter() on the way, with a
    // half-filled list; it is called once at the end instead.
    const QSignalBlocker quiet(types_);
    types_->clear();
    // An empty list stands for every file, so the box is left with at least one type to choose.
    for (const QString& f : filters.isEmpty() ? QStringList{tr("All Files (*)")} : filters)
        types_->addItem(f);
    types_->setCurrentIndex(0);
    applyFilter();
}

QStringList FileChooser::nameFilters() const {
    QStringList out;
    for (int i = 0; i < types_->count(); ++i)
        out << types_->itemText(i);
    return out;
}

void FileChooser::setPrompt(const QString& prompt) { lookInLabel_->setText(prompt.isEmpty() ? lookIn_ : prompt); }

QString FileChooser::lookInText() const { return lookInLabel_->text(); }

// An absolute path moves the dialog to its folder and leaves the last part as the name; a bare
// name stays in the folder shown. setText() also marks the field as not modified, which keeps
// completeWith() from opening its list over a proposed name.
void FileChooser::proposeName(const QString& name) {
    const QFileInfo info(name);
    if (info.isAbsolute()) {
        if (QDir::cleanPath(info.absolutePath()) != folder_)
            enter(info.absolutePath());
        name_->setText(info.fileName());
    } else {
        name_->setText(name);
    }
}

void FileChooser::setDirectory(const QString& folder) { enter(folder); }

// Makes a folder current without waiting for its listing. remember is false for Back and Forward,
// which have arranged the two stacks themselves. Entering the folder already shown adds nothing to
// them but does list it again.
void FileChooser::enter(const QString& folder, bool remember) {
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (remember && !folder_.isEmpty() && clean != folder_) {
        back_ << folder_;
        // Going somewhere new ends the way forward, as in a browser.
        forward_.clear();
    }
    folder_ = clean;
    // Taken out before it is put first, so a folder appears once in the history and index 0 is the
    // one shown. updateLookIn() relies on that.
    history_.removeAll(clean);
    history_.prepend(clean);
    while (history_.size() > kMostHistory)
        history_.removeLast();
    // Listings asked for before this carry a smaller number and are dropped by pollListings(), so
    // a slow old folder cannot fill the view of the new one.
    ++generation_;
    entries_->removeRows(0, entries_->rowCount());
    // The old folder's names are no longer right. Clearing this also makes filled() ask again for
    // a typed relative folder such as "sub/", which now means another place.
    completionFolder_.clear();
    completions_->setStringList({});
    showWords(tr("Listing \u201C%1\u201D\u2026").arg(QDir::toNativeSeparators(clean)));
    updateLookIn();
    backButton_->setEnabled(!back_.isEmpty());
    forwardButton_->setEnabled(!forward_.isEmpty());
    parentButton_->setEnabled(clean != QLatin1String("/"));
    list(clean, generation_, false, {});
    updateButtons();
}

// Starts a listing for the view or for completion; generation must be the current value of the
// counter that belongs to that kind, as pollListings() compares them.
void FileChooser::list(const QString& folder, int generation, bool forCompletion, const QString& typedFolder) {
    auto job = std::make_shared<Listing>();
    job->typed = folder;
    job->shown = folder_;
    job->generation = generation;
    job->forCompletion = forCompletion;
    job->typedFolder = typedFolder;
    listings_.push_back(job);
    // The worker gets copies of its own and does not read the job's asked fields, which belong to
    // the main thread.
    const QString typed = folder;
    const QString shown = folder_;
    // Each listing on a worker of its own, never joined: one that its disk
    // holds holds neither the next nor the program's end.
    DiskWorker::runWithin(
        0,
        [job, typed, shown] {
            const CallsAside aside;
            std::vector<Listing::Entry> entries;
            QString found;
            QString error;
            listHere(typed, shown, entries, found, error);
            // The listing is made without the lock and moved in under it, so a poll waits for a
            // few assignments at most and not for the disk.
            const std::lock_guard<std::mutex> lock(job->lock);
            job->entries = std::move(entries);
            job->folder = found;
            job->error = error;
            job->done = true;
        },
        chooserListingLine(QDir::isAbsolutePath(folder) ? QDir::cleanPath(folder) : folder));
    // Drops listings the new one has made stale and takes one that is finished already, without
    // waiting for the first tick.
    pollListings();
    if (!listings_.empty())
        fw::startTimer(*poll_);
}

void FileChooser::pollListings() {
    // Finished jobs are set aside and taken after the loop: filled() can come back to list()
    // through typed(), and a push to listings_ would invalidate the iterator here.
    std::vector<std::shared_ptr<Listing>> over;
    for (auto it = listings_.begin(); it != listings_.end();) {
        bool done = false;
        {
            const std::lock_guard<std::mutex> lock((*it)->lock);
            done = (*it)->done;
        }
        // A listing of a folder left, or a completion no longer typed, is dropped
        // (its worker ends alone).
        const bool stale =
            (*it)->forCompletion ? (*it)->generation != completionGeneration_ : (*it)->generation != generation_;
        // Erasing a stale job gives up the dialog's share only; the worker's own shared_ptr keeps
        // the Listing alive until it ends.
        if (done || stale) {
            if (done && !stale)
                over.push_back(*it);
            it = listings_.erase(it);
        } else {
            ++it;
        }
    }
    // Stopped before the results are taken, not after, since filled() may begin a new listing
    // whose timer must go on running.
    if (listings_.empty())
        poll_->stop();
    for (const auto& job : over)
        filled(*job);
}

// Takes a finished listing on the main thread. One made for completion becomes names with the
// typed folder in front ("sub/" and "a.txt" give "sub/a.txt") and leaves the views alone; the
// other kind becomes rows.
void FileChooser::filled(const Listing& job) {
    if (job.forCompletion) {
        QStringList names;
        for (const Listing::Entry& e : job.entries)
            if (static_cast<Shown*>(shown_)->shows(e.name, e.folder))
                names << job.typedFolder + e.name;
        completeWith(job.typedFolder, names);
        return;
    }
    // Set before the error is looked at, so a folder that could not be listed also counts as
    // answered.
    listedGeneration_ = job.generation;
    if (!job.error.isEmpty()) {
        showWords(job.error);
        return;
    }
    showWords({});
    const QLocale locale;
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon, nullptr, this);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon, nullptr, this);
    const QIcon folderLinkIcon = style()->standardIcon(QStyle::SP_DirLinkIcon, nullptr, this);
    const QIcon fileLinkIcon = style()->standardIcon(QStyle::SP_FileLinkIcon, nullptr, this);
    QStringList names;
    // Filled apart from the views, which take the rows in once, sorted
    // and filtered once.
    shown_->setSourceModel(nullptr);
    for (const Listing::Entry& e : job.entries) {
        auto* name = new QStandardItem(
            e.folder ? (e.link ? folderLinkIcon : folderIcon) : (e.link ? fileLinkIcon : fileIcon), e.name);
        // The full path is kept with the row, so entering a folder need not put it together again
        // from what is shown.
        name->setData(QDir(job.folder).filePath(e.name), kPathRole);
        name->setData(e.folder, kFolderRole);
        name->setData(e.name, kSortRole);
        name->setEditable(false);
        auto* size = new QStandardItem(e.folder ? QString() : sizeText(e.size));
        size->setData(e.size, kSortRole);
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* kind = new QStandardItem(kindText(e.name, e.folder, e.link));
        kind->setData(kind->text(), kSortRole);
        auto* date = new QStandardItem(
            e.modified ? locale.toString(QDateTime::fromMSecsSinceEpoch(e.modified), QLocale::ShortFormat) : QString());
        // The time as a number, for sorting. An unknown time is 0, so it sorts as the oldest and
        // is shown blank.
        date->setData(e.modified, kSortRole);
        for (QStandardItem* i : {size, kind, date})
            i->setEditable(false);
        entries_->appendRow({name, size, kind, date});
        if (static_cast<Shown*>(shown_)->shows(e.name, e.folder))
            names << e.name;
    }
    shown_->setSourceModel(entries_);
    // The new source's rows are put in the order last chosen; a column below 0 means none is set,
    // and the name is used.
    shown_->sort(shown_->sortColumn() < 0 ? int(kName) : shown_->sortColumn(), shown_->sortOrder());
    // A plain name completes from the names just gathered. Text with a slash or a leading "~" goes
    // through typed(), which works out the folder it belongs to.
    if (name_->text().indexOf(QLatin1Char('/')) < 0 && !name_->text().startsWith(QLatin1Char('~')))
        completeWith({}, names);
    else
        typed(name_->text());
}

// Gives the completer its names, each beginning with typedFolder, since it compares them with the
// whole text of the field. Recording the folder lets typed() skip further work while the user
// stays in it.
void FileChooser::completeWith(const QString& typedFolder, const QStringList& names) {
    completionFolder_ = typedFolder;
    QStringList sorted = names;
    QCollator byName;
    byName.setNumericMode(true);
    std::sort(sorted.begin(), sorted.end(), byName);
    completions_->setStringList(sorted);
    const QString text = name_->text();
    // The list opens only for text the user typed into a visible field and that still begins with
    // the folder these names belong to.
    if (name_->isVisible() && !text.isEmpty() && text.startsWith(typedFolder) && name_->isModified()) {
        completer_->setCompletionPrefix(text);
        // With a single completion equal to the text there is nothing left to offer, so the list
        // stays closed.
        if (completer_->completionCount() > 0
            && !(completer_->completionCount() == 1 && completer_->currentCompletion() == text))
            completer_->complete();
    }
}

void FileChooser::showWords(const QString& words) {
    // Both views get the words, so a change of view while a folder is being listed shows the same;
    // empty words hide the labels.
    for (QLabel* l : {listWords_, treeWords_}) {
        l->setText(words);
        l->setVisible(!words.isEmpty());
    }
}

// Decides which folder the typed text completes in: "sub/ab" gives "sub/", "/ab" gives "/", and
// "ab" gives nothing, meaning the folder shown. anew asks for the names again even if that folder
// is unchanged.
void FileChooser::typed(const QString& text, bool anew) {
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    const QString typedFolder = slash < 0 ? QString() : text.left(slash + 1);
    // Typing on within the same folder needs no new names, as the completer narrows them by
    // itself. For a plain name this holds once the folder shown is listed.
    if (!anew && typedFolder == completionFolder_ && (slash >= 0 || listed()))
        return;
    // Makes a completion listing still on its way stale, so its names do not arrive under other
    // text.
    ++completionGeneration_;
    if (typedFolder.isEmpty()) {
        // The names of the folder shown, once listed.
        if (listed()) {
            QStringList names;
            // Read from the source model and tested with shows(), so the names follow the chosen
            // type. Before the folder is listed nothing is done here, as filled() completes the
            // field later.
            for (int r = 0; r < entries_->rowCount(); ++r) {
                const QModelIndex i = entries_->index(r, kName);
                if (static_cast<Shown*>(shown_)->shows(i.data().toString(), i.data(kFolderRole).toBool()))
                    names << i.data().toString();
            }
            completeWith({}, names);
        }
        return;
    }
    // Set before the listing comes, so the next letter in the same folder does not start another
    // one.
    completionFolder_ = typedFolder;
    completions_->setStringList({});
    list(typedFolder, completionGeneration_, true, typedFolder);
}

void FileChooser::activated(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const QModelIndex name = index.siblingAtColumn(kName);
    if (name.data(kFolderRole).toBool()) {
        // A name left from the old folder would otherwise be taken as one in the new folder at the
        // next accept().
        name_->clear();
        enter(name.data(kPathRole).toString());
        return;
    }
    name_->setText(name.data().toString());
    accept();
}

void FileChooser::rowChosen() {
    const QModelIndex row = listView_->selectionModel()->currentIndex().siblingAtColumn(kName);
    if (!row.isValid())
        return;
    const bool folder = row.data(kFolderRole).toBool();
    // Only what the mode can choose goes into the name field: folders when choosing a folder,
    // files otherwise. Stepping over a folder in Open or Save keeps the name typed so far.
    if (folder == (mode_ == Mode::Folder))
        name_->setText(row.data().toString());
    updateButtons();
}

// Choosing a folder needs neither name nor row, since accept() then takes the folder shown; the
// other modes need one of the two.
void FileChooser::updateButtons() {
    const bool rowChosen = listView_->selectionModel()->currentIndex().isValid();
    if (QPushButton* ok = buttons_->button(mode_ == Mode::Save ? QDialogButtonBox::Save : QDialogButtonBox::Open))
        ok->setEnabled(mode_ == Mode::Folder || !name_->text().isEmpty() || rowChosen);
}

void FileChooser::updateLookIn() {
    const QSignalBlocker quiet(lookInCombo_);
    lookInCombo_->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon, nullptr, this);
    for (const QString& f : history_)
        lookInCombo_->addItem(icon, QDir::toNativeSeparators(f), f);
    // Index 0 is the folder shown, and the loop below begins at 1 so that it stays open to choice.
    lookInCombo_->setCurrentIndex(0);
    // A folder visited that is no longer there is named, not to be chosen.
    if (auto* items = qobject_cast<QStandardItemModel*>(lookInCombo_->model()))
        for (int i = 1; i < items->rowCount(); ++i)
            if (missingPlaces_.contains(lookInCombo_->itemData(i).toString()))
                items->item(i)->setEnabled(false);
}

void FileChooser::updatePlaces() {
    // Built anew each time, with Home and Computer as rows 0 and 1 and shortcuts_ in order from
    // row 2; sidebarMenu() counts on this when it turns a row into a shortcut.
    sidebar_->clear();
    const auto add = [this](const QString& path, const QString& words, QStyle::StandardPixmap icon) {
        auto* item = new QListWidgetItem(style()->standardIcon(icon, nullptr, this), words, sidebar_);
        item->setData(kPathRole, path);
        item->setToolTip(QDir::toNativeSeparators(path));
        // Compared as text, so path must be in the same cleaned form that lookAtPlaces() put in
        // the list.
        if (missingPlaces_.contains(path)) {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setToolTip(tr("\u201C%1\u201D is not there").arg(QDir::toNativeSeparators(path)));
        }
    };
    add(QDir::homePath(), tr("Home"), QStyle::SP_DirHomeIcon);
    add(QStringLiteral("/"), tr("Computer"), QStyle::SP_ComputerIcon);
    for (const QUrl& u : shortcuts_) {
        const QString path = QDir::cleanPath(u.toLocalFile());
        // The root has no last part, so its whole path serves as the label.
        const QString name = QFileInfo(path).fileName();
        add(path, name.isEmpty() ? path : name, QStyle::SP_DirIcon);
    }
}

// The sidebar's and the history's folders are looked at on a worker of
// their own; those not there are shown as not to be chosen.
void FileChooser::lookAtPlaces() {
    QStringList paths;
    for (const QUrl& u : shortcuts_)
        paths << QDir::cleanPath(u.toLocalFile());
    paths << history_;
    if (paths.isEmpty())
        return;
    struct Look {
        std::mutex lock;
        bool done = false;
        QStringList missing;
    };
    // Shared by the worker and the timer's handler: closing the dialog destroys the timer, and the
    // worker can still write its answer to memory that exists.
    auto look = std::make_shared<Look>();
    DiskWorker::runWithin(
        0,
        [look, paths] {
            const CallsAside aside;
            QStringList missing;
            for (const QString& p : paths)
                if (!looks::isFolder(p))
                    missing << p;
            const std::lock_guard<std::mutex> lock(look->lock);
            look->missing = missing;
            look->done = true;
        },
        QStringLiteral("Looking at a chooser's places"));
    auto* wait = new QTimer(this);
    wait->setInterval(30);
    connect(wait, &QTimer::timeout, this, [this, look, wait] {
        const std::lock_guard<std::mutex> lock(look->lock);
        if (!look->done)
            return;
        // The handler runs inside the timer's own signal and still holds look's lock, so the
        // timer, which owns the handler, is deleted later and not here.
        wait->deleteLater();
        wait->stop();
        missingPlaces_ = look->missing;
        // The folder shown now may have been entered since the question was asked; it is not to be
        // marked as missing.
        missingPlaces_.removeAll(folder_);
        updatePlaces();
        updateLookIn();
    });
    fw::startTimer(*wait);
}

void FileChooser::sidebarMenu(const QPoint& at) {
    QMenu menu(this);
    QListWidgetItem* item = sidebar_->itemAt(at);
    // Row 2 is the first shortcut and becomes 0. Home and Computer give -2 and -1, and a click
    // beside the items gives -1, so none of these offers Remove. Another fixed place in
    // updatePlaces() means another number here.
    const int row = item ? sidebar_->row(item) - 2 : -1;
    QAction* add =
        menu.addAction(tr("Add \u201C%1\u201D to the Places")
                           .arg(QFileInfo(folder_).fileName().isEmpty() ? folder_ : QFileInfo(folder_).fileName()));
    QAction* remove = row >= 0 ? menu.addAction(tr("Remove from the Places")) : nullptr;
    QAction* picked = menu.exec(sidebar_->viewport()->mapToGlobal(at));
    if (!picked)
        return;
    // A copy is changed and handed over, because setSidebarUrls() empties shortcuts_ before it
    // reads its argument.
    QList<QUrl> urls = shortcuts_;
    if (picked == add && !urls.contains(QUrl::fromLocalFile(folder_)))
        urls << QUrl::fromLocalFile(folder_);
    else if (picked == remove && row < urls.size())
        urls.removeAt(row);
    setSidebarUrls(urls);
}

QList<QUrl> FileChooser::sidebarUrls() const { return shortcuts_; }

void FileChooser::setSidebarUrls(const QList<QUrl>& urls) {
    shortcuts_.clear();
    // Other schemes, repeats and whatever comes after the fiftieth place are left out without a
    // word.
    for (const QUrl& u : urls)
        if (u.isLocalFile() && !shortcuts_.contains(u) && shortcuts_.size() < kMostShortcuts)
            shortcuts_ << u;
    updatePlaces();
}

void FileChooser::setViewMode(View view) {
    view_ = view;
    views_->setCurrentWidget(view == View::Detail ? static_cast<QWidget*>(treeView_) : listView_);
    // A click on the button already checked unchecks it first; setting both here puts that right.
    // setChecked() does not emit clicked, so this does not call itself.
    listModeButton_->setChecked(view == View::List);
    detailModeButton_->setChecked(view == View::Detail);
}

void FileChooser::applyFilter() {
    static_cast<Shown*>(shown_)->setPatterns(patternsOf(types_->currentText()));
    // The typed folder is the same but the names allowed in it are not, so the completion is asked
    // for anew.
    typed(name_->text(), true);
}

void FileChooser::newFolder() {
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("New Folder"), tr("Name of the new folder:"), QLineEdit::Normal,
                                               tr("New Folder"), &ok);
    if (!ok || name.isEmpty())
        return;
    // A slash would reach into another folder, and "." and ".." name folders that exist, so the
    // name must be a single new part.
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..")) {
        QMessageBox::warning(this, tr("New Folder"),
                             tr("A folder's name cannot hold \u201C/\u201D, nor be \u201C.\u201D or \u201C..\u201D."));
        return;
    }
    const QString path = QDir(folder_).filePath(name);
    // Shared with the worker, which puts errno in it right after the call; errno belongs to a
    // thread, so the main thread could not read it itself.
    const auto error = std::make_shared<int>(0);
    if (!chooserLookedAt(path, [path, error] {
            const QByteArray bytes = QFile::encodeName(path);
            *error = sys::mkdir(bytes.constData(), 0777) == 0 ? 0 : errno;
        }))
        return;
    if (*error != 0) {
        QMessageBox::warning(this, tr("New Folder"),
                             tr("\u201C%1\u201D could not be made: %2.")
                                 .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(*error))));
        return;
    }
    // The new folder is gone into, which also puts it in the history.
    enter(path);
}

// Decides what Return or the default button means. An empty field falls back to the current row, a
// folder is entered in Open and Save, and otherwise the path is checked for its mode before
// chosen_ is set. Each return without QDialog::accept() leaves the dialog open.
void FileChooser::accept() {
    QString text = name_->text();
    if (text.isEmpty()) {
        const QModelIndex row = listView_->selectionModel()->currentIndex().siblingAtColumn(kName);
        if (row.isValid() && row.data(kFolderRole).toBool() && mode_ != Mode::Folder) {
            enter(row.data(kPathRole).toString());
            return;
        }
        // With no name typed the current row is chosen, or the folder shown when there is no row.
        if (mode_ == Mode::Folder) {
            chosen_ = row.isValid() ? row.data(kPathRole).toString() : folder_;
            QDialog::accept();
            return;
        }
        if (!row.isValid())
            return;
        text = row.data().toString();
    }
    const bool saving = mode_ == Mode::Save;
    struct Looks {
        QString path;
        bool link = false;
        bool folder = false;
        bool exists = false;
        bool inAFolder = false;
        QString written;
    };
    // The questions to the disk are asked together in one look, and the decisions below use these
    // answers alone, so the main thread does not touch the disk itself.
    const auto seen = std::make_shared<Looks>();
    const QString shown = folder_;
    if (!chooserLookedAt(text.startsWith(QLatin1Char('~')) ? text : QDir(shown).filePath(text),
                         [seen, text, shown, saving] {
                             seen->path = chooserPathOf(text, shown);
                             seen->link = looks::isLink(seen->path);
                             seen->folder = looks::isFolder(seen->path);
                             seen->exists = looks::exists(seen->path);
                             seen->inAFolder = looks::isFolder(QFileInfo(seen->path).absolutePath());
                             // Where the save would end up matters only for a link that does not
                             // lead to a folder; for others written stays empty.
                             QString refused;
                             if (saving && seen->link && !seen->folder)
                                 seen->written = writtenPath(seen->path, refused);
                         }))
        return;
    const QString& path = seen->path;
    const QString fileName = QFileInfo(path).fileName();
    if (seen->folder) {
        if (mode_ == Mode::Folder) {
            chosen_ = path;
            QDialog::accept();
            return;
        }
        // A folder is gone into.
        name_->clear();
        enter(path);
        return;
    }
    // Choosing a folder fails here for whatever is no folder, Open for what does not exist. Save
    // goes on, as a new name is its usual case.
    if (mode_ == Mode::Folder || (mode_ == Mode::Open && !seen->exists)) {
        QMessageBox::warning(this, windowTitle(),
                             mode_ == Mode::Folder
                                 ? tr("%1\nFolder not found.\nCheck that the name is right.").arg(text)
                                 : tr("%1\nFile not found.\nCheck that the name is right.").arg(text));
        return;
    }
    if (saving && !seen->inAFolder) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The folder of \u201C%1\u201D is not there.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (saving && confirmOverwrite_) {
        if (seen->link) {
            // The question names the file the save overwrites; a link the
            // save may not follow is refused by the save itself, in words.
            if (!seen->written.isEmpty() && seen->exists
                && QMessageBox::warning(this, windowTitle(),
                                        tr("\u201C%1\u201D is a link to \u201C%2\u201D.\nReplacing it "
                                           "overwrites what that file holds. Do you want to replace it?")
                                            .arg(fileName, QDir::toNativeSeparators(QDir::cleanPath(seen->written))),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                       != QMessageBox::Yes)
                return;
        } else if (seen->exists
                   && QMessageBox::warning(this, windowTitle(),
                                           tr("%1 already exists.\nDo you want to replace it?").arg(fileName),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                          != QMessageBox::Yes) {
            return;
        }
    }
    chosen_ = path;
    QDialog::accept();
}

// QDialog's accept() and reject() both end here, so the places, the history and the last folder
// are kept after Cancel too.
void FileChooser::done(int result) {
    if (completer_->popup()->isVisible())
        completer_->popup()->hide();
    completer_->setCompletionPrefix(QString());
    poll_->stop();
    // Gives up the dialog's shares; workers still listing finish on their own copies and their
    // results are not looked at.
    listings_.clear();
    keepSettings();
    QDialog::done(result);
}

void FileChooser::keepSettings() const {
    Kept& k = kept();
    {
        // The block ends before writeSettings(), which takes the same lock and would otherwise
        // wait for itself.
        const std::lock_guard<std::mutex> lock(k.lock);
        // Tells a read of the settings that is still under way to leave these newer values alone.
        k.changed = true;
        k.shortcuts = shortcuts_;
        k.history = history_;
        k.view = view_;
        k.lastVisited = folder_;
    }
    writeSettings();
}

// Takes Return and Backspace from the completion list, the places and the views. True means the
// key is used up, so Return does not also press the dialog's default button.
bool FileChooser::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == completer_->popup()) {
        // Return in the completion list takes the name there and acts as
        // the default button does.
        if (!isReturn || !completer_->popup()->isVisible())
            return false;
        // Read before the list is hidden, so the choice is not lost with it. With no line marked,
        // the text stays as typed and is accepted so.
        const QModelIndex current = completer_->popup()->currentIndex();
        completer_->popup()->hide();
        if (current.isValid())
            name_->setText(current.data(completer_->completionRole()).toString());
        accept();
        return true;
    }
    if (watched == sidebar_ && isReturn && key->modifiers() == Qt::NoModifier) {
        // Return on a place goes there, and chooses nothing yet.
        if (QListWidgetItem* item = sidebar_->currentItem(); item && item->flags().testFlag(Qt::ItemIsEnabled))
            enter(item->data(kPathRole).toString());
        return true;
    }
    if (watched == listView_ || watched == treeView_) {
        if (isReturn && key->modifiers() == Qt::NoModifier) {
            activated(static_cast<QAbstractItemView*>(watched)->currentIndex());
            return true;
        }
        if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier) {
            // Going through the button keeps its rule: at the root it is disabled, and click()
            // then does nothing.
            parentButton_->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FileChooser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Typing can begin at once, although the name field comes late in the tab order.
    name_->setFocus(Qt::OtherFocusReason);
}

}   // namespace fw
