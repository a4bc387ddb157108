#include "collection/ui/GridsWindow.h"

#include "collection/ui/ContSearchDlg.h"
#include "collection/ui/GridsWindowKit.h"

#include <limits>
#include <new>

#include <QColor>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTreeView>

#include "analysis/cClassGrid.h"
#include "analysis/cClassGrids.h"
#include "app/App.h"
#include "collection/GridsFile.h"
#include "collection/GridsFileException.h"
#include "analysis/content/GridContent.h"
#include "collection/ui/ContentListBox.h"
#include "collection/ui/GridsContentHost.h"
#include "framework/core/Clock.h"
#include "util/ui/RunningWork.h"
#include "framework/core/Codecs.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Thread.h"
#include "framework/core/Timer.h"
#include "framework/gui/Application.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "script/GridsScripts.h"
#include "text/ui/EditPane.h"
#include "text/ui/DocumentSaving.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/GeneralUAlerts.h"
#include "util/KeptWork.h"
#include "util/KeptWorkStore.h"
#include "util/OwnFileSave.h"
#include "util/Settings.h"
#include "util/StringU.h"
#include "util/VersionU.h"
#include "util/WorkProgress.h"
#include "util/ui/GeneralUMenus.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/ui/cListBox.h"

namespace tv {

GridsWindow::GridsWindow() : fw::Window(fw::WindowKind::Document, 610, 500) {
    setTitle(QStringLiteral("Untitled"));
    setChangedQuery([this] { return XChanged; });
    setResizable(true);
    setMinSize(610, 500);
    setMaxSize(32000, 32000);
    // The designed colour; InitPanes gives the application's background.
    setBackColor(QColor(150, 255, 255));
    createFrame();
    createContentPage();
    createSocioPage();
    createScriptPage();
    createHistoPage();
    createComparePage();
    createGridsPanel();
    createLastOfFrame();
    AddMenuHandlers();
    ExtendsU::SetupMenuBar(*this, QStringLiteral("default"));
    Init();
    ExtendsU::PlaceWindow(this, false);
    if (VersionU::Trace(2))
        GeneralU::Log().Write(QStringLiteral("Grids window constructor"));
}

GridsWindow::~GridsWindow() {
    // Nothing a later event would reach outlives the window's controls; a
    // window deleted without being closed closes its search dialog here.
    Event_Close();
    if (CountTimer)
        CountTimer->setMode(fw::Timer::Mode::Off);
    if (ContSocioTimer)
        ContSocioTimer->setMode(fw::Timer::Mode::Off);
    // A run still going is stopped and waited for while the thread can still
    // take its posts: resetting first would leave it posting to no thread.
    if (SocioThread) {
        SocioThread->requestStop();
        SocioThread->wait();
    }
    SocioThread.reset();
    itsContent.reset();
    if (itsScripts)
        itsScripts->Empty();
}

GridsWindow* GridsWindow::Construct() { return new GridsWindow; }

namespace {

// The kinds of text read as grids here: spreadsheet tables and induction
// files, which make several grids or none, are not.
bool isGridKind(std::int64_t kind) {
    switch (kind) {
    case cText::kOldGrid:
    case cText::kOldGrid2:
    case cText::kWebGrid:
    case cText::kGrid:
    case cText::kFlexi:
    case cText::kGPack:
    case cText::kIdioGrid:
    case cText::kIdioGridIni:
    case cText::kGridSuite: return true;
    default: return false;
    }
}

// The content record's grid numbers (its second line) are stored rows;
// a grid listed twice is read once, which moves the rows after it up.
// Renumbers them to the rows they became; a number that now names a class
// grid, or two that name one row, leave the record unreadable: the reason.
QString renumberContent(QStringList& record, qsizetype firstLine, const QList<int>& rowOf) {
    if (record.size() < 2)
        return QString();
    QStringList numbers = record[1].split(QLatin1Char('\t'));
    QSet<int> used;
    for (QString& number : numbers) {
        const int stored = int(fw::val(number));
        const int row = stored >= 0 && stored < rowOf.size() ? rowOf[stored] : -1;
        if (row < 0 || used.contains(row))
            return QStringLiteral("line ") + QString::number(firstLine + 2) +
                   QStringLiteral(": a grid it analyses is listed twice in the collection");
        used.insert(row);
        number = QString::number(row);
    }
    record[1] = numbers.join(QLatin1Char('\t'));
    return QString();
}

// What Decode gives back when its reads were stopped (and said so): a
// refusal already told, as a damaged collection's is.
const QString kStoppedOpen = QStringLiteral("The open was stopped");

} // namespace

fw::Ref<Grid> GridsWindow::ReadGrid(const fw::FolderItem& file) {
    // Only a regular file: the files come from a collection file, a drop or
    // a folder's walk, and a named pipe would block the read, a device such
    // as /dev/zero never end it.
    if (file.isNull() || !QFileInfo(file.nativePath()).isFile())
        return {};
    // No more than a grid file may hold is read.
    QByteArray bytes;
    QString why;
    if (!fw::readRegularFile(file.nativePath(), Grid::kMaxFileBytes, bytes, why))
        return {};
    return GridFromBytes(file, bytes, FileU::NoteBytes(file, bytes));
}

fw::Ref<Grid> GridsWindow::GridFromBytes(const fw::FolderItem& file, const QByteArray& bytes,
                                         const FileU::FileNote& note) {
    try {
        const auto text = fw::Ref<cText>::make(bytes);
        text->file = file;
        if (!isGridKind(text->GetType()))
            return {};
        auto grid = Grid::New();
        grid->setitsFile(file);
        grid->mFileNote = note;
        // As a grid opened in its own window: held to its scales.
        if (grid->DecodeOnScale(*text) != 0) {
            // Out of memory, the collection is not opened without the grid:
            // the opener says why.
            if (grid->mDecodeOutOfMemory)
                throw std::bad_alloc();
            return {};
        }
        return grid;
    } catch (const fw::IOException&) {
        return {};   // unreadable: no grid either
    }
}

bool GridsWindow::addRead(GridFileReads::Read& read, QSet<QString>& held) {
    if (!read.read || held.contains(read.place))
        return false;
    // The bytes go once the grid is made of them.
    const fw::Ref<Grid> grid = GridFromBytes(read.file, std::exchange(read.bytes, {}), read.note);
    if (grid.isNil())
        return false;
    held.insert(read.place);
    const int row = AddGrid(grid, -1, QString());
    if (row >= 0)
        setRowIdentifier(row, read.identifier);
    return true;
}

std::optional<GridFileReads::Read> GridsWindow::readOne(const fw::FolderItem& file, bool* held) const {
    std::optional<GridFileReads::FilesFound> found =
        GridFileReads::readFiles(TavroApp::OpeningInWords(file), {file}, givenToAWalk());
    if (!found) {
        TavroApp::SayOpenStopped(file);
        return std::nullopt;
    }
    if (held)
        *held = found->held.contains(found->places.value(0));
    return std::move(found->reads.front());
}

bool GridsWindow::OpenGrid(const fw::FolderItem& file) {
    bool held = false;
    std::optional<GridFileReads::Read> read = readOne(file, &held);
    if (!read || held)
        return false;
    QSet<QString> none;
    return addRead(*read, none);
}

GridFileReads::Given GridsWindow::keptWorkGiven() {
    // The lists of kept work lie in the user's own folder; the files they
    // name are looked at on the worker.
    const KeptWorkStore store(AppSettings().FDoc);
    GridFileReads::Given given;
    given.keptFolders = store.Folders();
    given.keptFiles = store.ListedFiles();
    return given;
}

GridFileReads::Given GridsWindow::givenToAWalk() const {
    GridFileReads::Given given = keptWorkGiven();
    for (const auto& g : Grids)
        if (!g->itsFile().isNull())
            given.held << g->itsFile();
    for (std::int64_t k = 0; k <= mClassGrids->Bound(); ++k)
        if (const fw::Ref<Grid>& g = mClassGrids->GetClassGrid(k)->mGrid; !g->itsFile().isNull())
            given.held << g->itsFile();
    given.base = mFile;
    return given;
}

void GridsWindow::tellLeftOut(const GridFileReads::FolderFound& walk) {
    for (const QString& folder : walk.overfull)
        GeneralU::ShowAlert(QStringLiteral("Grids not added"),
                            QStringLiteral("The folder \u201C%1\u201D holds more than %2 entries: its grids are not "
                                           "added.")
                                .arg(folder, QLocale().toString(qulonglong(GridFileReads::kMostEntries))),
                            this);
    if (walk.leftOut == 0)
        return;
    const auto quoted = [](const QStringList& names) {
        return QStringLiteral("\u201C") + names.join(QStringLiteral("\u201D, \u201C")) + QStringLiteral("\u201D");
    };
    QStringList where;
    if (!walk.passed.isEmpty())
        where << QStringLiteral("%1 %2 %3 the copies Tavro keeps of windows' work that was not saved")
                     .arg(walk.passed.size() == 1 ? QStringLiteral("The folder") : QStringLiteral("The folders"),
                          quoted(walk.passed),
                          walk.passed.size() == 1 ? QStringLiteral("holds") : QStringLiteral("hold"));
    if (!walk.besides.isEmpty())
        where << QStringLiteral("%1 %2 Tavro kept of a grid window's work that was not saved")
                     .arg(quoted(walk.besides),
                          walk.besides.size() == 1 ? QStringLiteral("is a copy") : QStringLiteral("are copies"));
    GeneralU::ShowAlert(
        walk.leftOut == 1 ? QStringLiteral("1 grid left out") : QStringLiteral("%1 grids left out").arg(walk.leftOut),
        where.join(QStringLiteral("; ")) +
            QStringLiteral(": they are not added, for they would count a second time beside the grids they were "
                           "made of."),
        this);
}

std::optional<GridFileReads::FolderFound> GridsWindow::FindInFolder(const fw::FolderItem& folder,
                                                                     const GridsWindow* into) {
    std::optional<GridFileReads::FolderFound> found = GridFileReads::walkFolders(
        TavroApp::OpeningInWords(folder), {folder}, false, into ? into->givenToAWalk() : keptWorkGiven());
    if (!found)
        TavroApp::SayOpenStopped(folder);
    return found;
}

void GridsWindow::DoOpenFolder(const fw::FolderItem& folder) {
    GridFileReads::FolderFound found;
    if (!folder.isNull()) {
        std::optional<GridFileReads::FolderFound> walked = FindInFolder(folder, this);
        if (!walked)
            return;
        found = std::move(*walked);
    }
    OpenFolderFound(folder, found);
}

void GridsWindow::OpenFolderFound(const fw::FolderItem& folder, GridFileReads::FolderFound& found) {
    if (!folder.isNull() && found.folders > 0) {
        QSet<QString> held = found.held;
        for (GridFileReads::Read& read : found.grids)
            addRead(read, held);
        if (DataTitle->text().isEmpty())
            DataTitle->setText(folder.name());
        tellLeftOut(found);
    }
    XChanged = true;
    ChangedByOpen = false;
    // The view lays out its new rows first, so the end is the real end.
    LFiles->view()->scrollToBottom();
    LFiles->setFocus();
    Recount();
}

// --- rows whose grid is missing ------------------------------------------------------------

QString GridsWindow::RowIdentifier(int row) const {
    if (row < 0 || row >= LFiles->rowCount())
        return QString();
    return LFiles->model().cellTag(row, 1).toString();
}

void GridsWindow::setRowIdentifier(int row, const QString& identifier) {
    LFiles->model().setCellTag(row, 1, identifier);
}

bool GridsWindow::IsMissingRow(int row) const {
    return row >= 0 && row < LFiles->rowCount() && GetGrid(row).isNil() &&
           !LFiles->model().cellTag(row, 1).toString().isEmpty();
}

int GridsWindow::AddMissingRow(const QString& identifier) {
    LFiles->addRow(QString());
    const int row = LFiles->lastIndex();
    const QString name = fw::decodeURLComponent(FileU::StripExtension(FileU::GetNameFromFID(identifier)));
    LFiles->setCell(row, 0, QString::number(row + 1));
    LFiles->setCell(row, 1, name);
    LFiles->setCell(row, 3, QStringLiteral("(missing: use Locate… in the row menu)"));
    setRowIdentifier(row, identifier);
    return row;
}

bool GridsWindow::LocateRow(int row, const fw::FolderItem& file) {
    if (!IsMissingRow(row) || file.isNull())
        return false;
    bool held = false;
    std::optional<GridFileReads::Read> read = readOne(file, &held);
    if (!read)
        return false;
    if (held) {
        GeneralU::ShowAlert(QStringLiteral("Grid already in the collection"), file.nativePath(), this);
        return false;
    }
    const fw::Ref<Grid> grid =
        read->read ? GridFromBytes(file, std::exchange(read->bytes, {}), read->note) : fw::Ref<Grid>();
    if (grid.isNil()) {
        GeneralU::ShowAlert(QStringLiteral("Not a grid file"), file.nativePath(), this);
        return false;
    }
    if (!grid->Data(QStringLiteral("ClassFlags")).toString().isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("A class grid cannot take the place of a grid"), file.nativePath(), this);
        return false;
    }
    AddGrid(grid, row, LFiles->cell(row, 0));
    setRowIdentifier(row, read->identifier);
    MarkChanged();
    Recount();
    return true;
}

// --- the collection file -----------------------------------------------------------------------

QString GridsWindow::Decode(cText& text) {
    const SettingUp quiet(*this);
    GridsFile file;
    try {
        file = GridsFile::parse(text.GetData());
    } catch (const GridsFileException& e) {
        // A damaged collection is refused with its reason; nothing is read.
        if (e.message() != GridsFile::kNotCollection)
            GeneralU::ShowAlert(QStringLiteral("Collection not opened"), e.message(), this);
        return e.message();
    }
    mFile = text.file;
    mFileNote = text.fileNote;
    DataTitle->setText(file.title);
    setIDFlags(file.idFlags);
    PowerTxt->setText(file.power);
    PowerChanged();
    XChanged = false;
    for (const auto& [key, value] : file.settings)
        if (!key.isEmpty())
            setData(key, value);   // a stored default is dropped
    bool changed = false;
    // The grids are looked for, then read in one job, on workers under the
    // open's box: a Stop opens nothing.
    const QString name = text.file.isNull() ? title() : text.file.name();
    const std::optional<QList<fw::FolderItem>> files =
        FileU::GetFilesFromFIDs(TavroApp::OpeningInWords(name), file.identifiers, mFile, changed);
    std::optional<GridFileReads::FilesFound> reads;
    if (files)
        reads = GridFileReads::readFiles(TavroApp::OpeningInWords(name), *files, givenToAWalk());
    if (!reads) {
        // At the program's end nothing more is said.
        if (!fw::Application::terminationSignalled())
            TavroApp::SayOpenStopped(name);
        return kStoppedOpen;
    }
    const qsizetype stored = file.identifiers.size();
    qsizetype n = stored;   // the grids listed, each counted once
    qsizetype found = 0;
    QSet<QString> held = reads->held;
    // The row each stored grid became (-1: a class grid), so that the
    // content record's grid numbers can follow rows that moved up.
    QList<int> rowOf(stored, -1);
    QHash<QString, int> rowOfFile;
    for (qsizetype i = 0; i < stored; ++i) {
        // The rows of a large collection take long too: the open's box goes
        // on, and a Stop or a signal stops the open here as well.
        WorkProgress::report(WorkProgress::Stage::Building, i, stored);
        const fw::FolderItem& item = files->value(i);
        const QString path = reads->places.value(i);
        if (!item.isNull() && held.contains(path)) {
            changed = true;   // listed twice: read once
            rowOf[i] = rowOfFile.value(path, -1);
            --n;
            continue;
        }
        const int rows = LFiles->rowCount();
        if (!item.isNull() && i < qsizetype(reads->reads.size()) && addRead(reads->reads[size_t(i)], held)) {
            ++found;
        } else {
            AddMissingRow(file.identifiers[i]);   // kept with its identifier
        }
        if (LFiles->rowCount() > rows)
            rowOf[i] = LFiles->rowCount() - 1;
        if (!path.isEmpty())
            rowOfFile.insert(path, rowOf[i]);
    }
    mContentRecord = file.content;
    QString contentProblem = file.contentProblem;
    bool moved = false;
    for (qsizetype i = 0; i < rowOf.size() && !moved; ++i)
        moved = rowOf[i] != int(i) && rowOf[i] >= 0;
    if (moved && contentProblem.isEmpty() && !mContentRecord.isEmpty())
        contentProblem = renumberContent(mContentRecord, file.contentLine, rowOf);
    mContentDropped = !contentProblem.isEmpty();
    if (!mContentDropped && !mContentRecord.isEmpty())
        mContentDropped = !ContentRead(mContentRecord, file.contentLine, contentProblem);
    InitParam();
    // The scripts beside the collection, now that its file is known.
    InitScripts();
    InitDefaults();
    if (found != n)
        GeneralU::ShowAlert(QStringLiteral("Grids not found"),
                            QString::number(found) + QStringLiteral(" out of ") + QString::number(n) +
                                QStringLiteral(" grids found"),
                            this);
    if (mContentDropped)
        GeneralU::ShowAlert(QStringLiteral("Content analysis not opened"),
                            QStringLiteral("The collection opens without its content analysis: ") +
                                contentProblem,
                            this);
    // Renewed identifiers are worth saving; nothing else read changes it.
    // They are the open's change, though, not the user's work.
    XChanged = changed;
    ChangedByOpen = changed;
    Recount();
    return QString();
}

QString GridsWindow::Encode() { return encode(nullptr); }

QString GridsWindow::EncodeAsItStands(QString& leftOut) {
    leftOut.clear();
    return encode(&leftOut);
}

QString GridsWindow::encode(QString* leftOut) {
    EncodingInParts encoding(*this, leftOut != nullptr);
    if (encoding.declined())
        return QString();
    encoding.takeSome(std::numeric_limits<double>::infinity());
    if (leftOut)
        *leftOut = encoding.leftOut();
    return encoding.body();
}

GridsWindow::EncodingInParts::EncodingInParts(GridsWindow& w, bool asItStands) : w_(w) {
    if (w.itsContent) {
        // First, as it may add rows: grids put back into the collection get
        // their identifiers with the rest. Declined (or no grid map to number
        // the grids by), nothing is to be saved, rather than the collection
        // without its content analysis; as it stands (a grid the user removed
        // staying removed), the rest of the collection is still worth keeping.
        bool keep = true;
        QString why;
        file_.content = w.ContentRecord(keep, asItStands ? &why : nullptr);
        if (!keep && !asItStands) {
            declined_ = true;
            return;
        }
        if (!keep)
            leftOut_ = !why.isEmpty() ? why
                                      : QStringLiteral("its content analysis could not be written (the grid list "
                                                       "holds a grid twice or one without a file), so it is kept "
                                                       "without it");
    } else if (!w.mContentDropped) {
        file_.content = w.mContentRecord;
    } else if (asItStands) {
        leftOut_ = QStringLiteral("the content analysis stored in its file could not be read, so it is kept "
                                  "without it");
    }
    file_.title = w.DataTitle->text();
    file_.idFlags = w.IDFlags();
    file_.power = w.powerSeen_.value_or(fw::typedWithPoint(w.PowerTxt->text()));
    const QString place =
        QStringLiteral("%1,%2,%3,%4").arg(w.left()).arg(w.top()).arg(w.contentWidth()).arg(w.contentHeight());
    file_.settings.append({QStringLiteral("Window"), place});
    file_.settings.append({QStringLiteral("GList"), w.LFiles->columnWidths()});
    // The content list's columns, kept with the collection.
    if (w.itsContent)
        w.mData[QStringLiteral("CList")] = w.itsContent->CListGet();
    for (auto it = w.mData.cbegin(); it != w.mData.cend(); ++it)
        if (!fw::sameText(it.key(), QStringLiteral("GList")) && !fw::sameText(it.key(), QStringLiteral("Window")))
            file_.settings.append({it.key(), it.value()});
    lookAtFiles(asItStands);
}

void GridsWindow::EncodingInParts::lookAtFiles(bool asItStands) {
    // The grids' files are looked at on a worker, as they may lie on a
    // share that stopped answering: a Save waits under the box with Stop;
    // the keep (the program's end among them) waits no longer than the
    // box's delay, and then takes each row as it was last known.
    QList<fw::FolderItem> files;
    for (int row = 0, rows = w_.LFiles->rowCount(); row < rows; ++row) {
        const fw::Ref<Grid> grid = w_.GetGrid(row);
        files << (grid.isNil() ? fw::FolderItem() : grid->itsFile());
    }
    for (std::int64_t k = 0; k <= w_.mClassGrids->Bound(); ++k)
        classFiles_ << w_.mClassGrids->GetClassGrid(k)->mGrid->itsFile();
    files << classFiles_;
    const QString what = QStringLiteral("Looking at the grids of \u201C%1\u201D\u2026").arg(w_.title());
    looked_ = GridFileReads::lookIdentifiers(what, files, w_.mFile, asItStands ? RunningWork::boxAfterMs() : -1);
    if (!looked_ && !asItStands) {
        declined_ = true;
        stopped_ = true;
    }
}

QString GridsWindow::EncodingInParts::rowIdentifier(int row) const {
    if (looked_ && row < looked_->size() - classFiles_.size() && !looked_->at(row).isEmpty())
        return looked_->at(row);
    // A grid whose file is not there (or not answered) keeps the identifier
    // it was last known by.
    return w_.RowIdentifier(row);
}

bool GridsWindow::EncodingInParts::takeSome(double untilMicroseconds) {
    if (whole_ || declined_)
        return true;
    // Grids that were never read from a file have no identifier to keep.
    // The clock is read every so many rows: a row takes far less.
    for (int rows = w_.LFiles->rowCount(); row_ < rows; ++row_) {
        if (const QString identifier = rowIdentifier(row_); !identifier.isEmpty())
            file_.identifiers << identifier;
        if ((row_ & 255) == 255 && fw::Clock::microseconds() >= untilMicroseconds) {
            ++row_;
            return false;
        }
    }
    const qsizetype first = looked_ ? looked_->size() - classFiles_.size() : 0;
    for (qsizetype k = 0; k < classFiles_.size(); ++k) {
        const fw::FolderItem& file = classFiles_[k];
        if (file.isNull())
            continue;
        if (looked_ && !looked_->at(first + k).isEmpty())
            file_.identifiers << looked_->at(first + k);
        else
            // Not there, or its disk did not answer: named where it is, its
            // lengths and times unknown (no second look on this thread).
            file_.identifiers << FileU::GetPath(file, true) + QLatin1Char(' ') + FileU::RelativePath(file, w_.mFile)
                                     + QStringLiteral(" 0 0 0");
    }
    whole_ = true;
    return true;
}

void GridsWindow::DoSave(bool saveAs) {
    if (mContentDropped &&
        GeneralU::ShowConfirm(QStringLiteral("Save without the content analysis?"),
                              QStringLiteral("The content analysis stored in this collection could not be read; "
                                             "saving writes the collection without it."),
                              this) == 0)
        return;
    const bool ownFile = !saveAs && !mFile.isNull();
    FileU::OwnFileSave save(mFile, ownFile ? mFileNote : FileU::FileNote(), this, [this] { DoSave(true); });
    if (ownFile && !save.mayWrite())
        return;
    const fw::FolderItem before = mFile;
    const QString title = this->title();
    if (saveAs || mFile.isNull()) {
        const QString proposal = (DataTitle->text().isEmpty() ? title : DataTitle->text()) + QStringLiteral(".tgrids");
        const fw::FolderItem file = ChooseSaveAs(this, QStringLiteral("Tavro Grids"), proposal);
        if (file.isNull())
            return;
        mFile = file;
    }
    // The identifiers' relative parts refer to the file written. The text
    // is written a line at a time, never held whole.
    EncodingInParts encoding(*this, false);
    if (encoding.stopped()) {
        FileU::SaySaveLookStopped(mFile, this);
        mFile = before;
        setTitle(title);
        return;
    }
    if (!encoding.declined())
        encoding.takeSome(std::numeric_limits<double>::infinity());
    // The file chosen in Save As is asked about by its chooser: its write
    // is held as any save's, and asks nothing more.
    if (!ownFile)
        save = FileU::OwnFileSave(mFile, {}, this, {});
    bool tried = false;
    if (encoding.declined() || !save.write([&] {
            tried = true;
            return WriteDocumentInPieces([&](const auto& put) { encoding.writeBody(put); }, mFile, true, this,
                                         &mFileNote);
        })) {
        // A question at the write that was answered Cancel, or Save As
        // (which saved under the name it chose), leaves the file as it is.
        if (tried || encoding.declined() || !ownFile) {
            mFile = before;
            setTitle(title);
        }
        return;
    }
    mContentDropped = false;
    App().RecentUpdate(mFile);
    {
        // Set up around the file written: nothing of this is a change.
        const SettingUp quiet(*this);
        InitScripts();
        InitDefaults();
    }
    XChanged = false;
}

bool GridsWindow::holdsEditsTyped() const {
    // The power as PowerChanged reads it when the field is left, through
    // the one reader: a text it refuses leaves the power in force.
    const std::optional<QString> typed = PowerTxt ? typedPower(PowerTxt->text()) : std::nullopt;
    const bool powerTyped = typed && fw::val(GridU::FixPower(*typed)) != mPower;
    return powerTyped || (ContLB && ContLB->editTyped());
}

void GridsWindow::withEditsSeen(const std::function<void()>& use) {
    // The power as PowerChanged would store it, the field left as typed.
    const auto back = qScopeGuard([this, power = mPower] {
        powerSeen_.reset();
        mPower = power;
    });
    if (const std::optional<QString> typed = PowerTxt ? typedPower(PowerTxt->text()) : std::nullopt) {
        powerSeen_ = PowerStored(*typed);
        mPower = fw::val(GridU::FixPower(*typed));
    }
    if (!itsContent || !ContLB || !ContLB->editTyped()) {
        use();
        return;
    }
    itsContent->WithCellSeen(ContLB->editRow(), ContLB->editColumn(), ContLB->activeCell()->text(), use);
}

void GridsWindow::Event_Close() {
    if (itsContSearch)
        itsContSearch->CloseWithWindow();
}

bool GridsWindow::Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    // A value still being typed counts; the title's mark then shows what
    // the question asks about.
    clearFocusControl();
    showChanged();
    return KeepOpenForSaving(this, QStringLiteral("TavroGrids data"), [this] {
        DoSave(false);
        return !XChanged;
    });
}

} // namespace tv
