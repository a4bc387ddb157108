// Net files: saving atomically, Save As and master copies, the maker and
// source files of a net, and file identifiers kept valid when a net moves.
#include <atomic>
#include <cmath>

#include <QScopeGuard>

#include "framework/core/DiskWorker.h"
#include "framework/core/Numbers.h"
#include "net/Map.h"
#include "net/MapView.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/OwnFileSave.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

const QString kKind = QStringLiteral("Tavro Net");
const QString kNotSaved = QStringLiteral("The net could not be saved");

// The window of the net's canvas, where the user saved: the save's questions
// and alerts stand over it. Null for a net that no window shows.
QWidget* viewWindow(const Map& net) {
    const fw::Ref<MapView> view = net.itsCanvas();
    return view ? view->ViewWindow() : nullptr;
}

} // namespace

QString Map::WhyNotReadable() const {
    try {
        checkExtents();
    } catch (const NetException& e) {
        return e.message();
    }
    // The file keeps a data value's text, and "INF" or "NaN" reads back as
    // no number.
    for (qsizetype i = 0; i < mData->count(); ++i)
        if (const fw::Variant v = mData->valueAt(i); v.isNumeric() && !std::isfinite(v.toDouble()))
            return QStringLiteral("the data value \"%1\" is not a finite number (%2)")
                .arg(mData->key(i).toString(), fw::str(v.toDouble()));
    return QString();
}

// A net that would be refused at its next open is not written: the file
// keeps what it held and the net stays open with its changes, so that the
// user can put the node back and save.
bool Map::refusesUnreadableSave() const {
    const QString why = WhyNotReadable();
    if (why.isEmpty())
        return false;
    GeneralU::ShowAlert(kNotSaved,
                        QStringLiteral("In this net %1, so it could not be opened again. Nothing was written; the net "
                                       "stays open with its changes.")
                            .arg(why),
                        viewWindow(*this));
    return true;
}

std::uint64_t Map::NewSavedState() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void Map::MarkSaved() {
    XChanged = false;
    savedState_ = NewSavedState();
}

bool Map::SaveTo(const fw::FolderItem& file, bool master, QString* why) {
    if (file.isNull() || !WhyNotReadable().isEmpty())
        return false;
    // The master bit goes into the written text only: the open net stays the
    // user's own, so that a later plain Save does not turn it into a master.
    const std::int64_t status = mStatus;
    setExample(master);
    const auto restore = qScopeGuard([&] { mStatus = status; });
    FileU::FileNote written;
    // Written a run of records at a time: a large net's text is never held whole.
    if (!FileU::SaveDataInPieces([this](const auto& put) { EncodeInPieces(put); }, file, true, why, &written))
        return false;
    // The net's own file as the net is now (a master written elsewhere is a
    // file of its own): the next Save writes over it without asking.
    if (!master)
        itsFileNote = written;
    if (RecentUpdate)
        RecentUpdate(file);
    return true;
}

bool Map::Save(QString* title) {
    if (itsFile.isNull()) {
        // Saved or not, the canvas looks beside whatever file the net has now.
        const bool saved = SaveAs(title, false);
        AddLocalScripts();
        return saved;
    }
    if (refusesUnreadableSave())
        return false;
    bool savedAs = false;
    QWidget* window = viewWindow(*this);
    FileU::OwnFileSave save(itsFile, itsFileNote, window, [&] {
        savedAs = SaveAs(title, false);
        AddLocalScripts();
    });
    if (!save.mayWrite())
        return savedAs;
    QString why;
    bool refused = true;
    // SaveTo notes what it wrote inside the hold.
    const bool written = save.write([&] {
        refused = false;
        return SaveTo(itsFile, false, &why);
    });
    if (refused)
        return savedAs;
    if (!written) {
        GeneralU::ShowAlert(kNotSaved,
                            QStringLiteral("\"%1\" could not be written: %2%3.")
                                .arg(itsFile.nativePath(), why,
                                     XChanged ? QStringLiteral("; the net is still marked as changed") : QString()),
                            window);
        return false;
    }
    MarkSaved();
    return true;
}

bool Map::SaveAs(QString* title, bool master) {
    if (refusesUnreadableSave())
        return false;
    // The user's command: a disk that does not answer holds a worker, never
    // the window.
    const fw::DiskWorker::Scope offThread;
    QString proposal;
    if (title)
        proposal = *title + (master ? QStringLiteral("-master") : QString()) + QStringLiteral(".tnet");
    const QString path = FileTypes::ChooseSaveFile(kKind, proposal);
    if (path.isEmpty())
        return false;
    const fw::FolderItem chosen = fw::FolderItem::fromNativePath(path);
    // Identifiers are rewritten for the new folder; a failed write puts them back.
    const QString data = Data(QStringLiteral("File"));
    QStringList notes;
    for (const fw::Ref<Node>& n : Nodes)
        notes.append(n->note);
    FixFIDs(chosen);
    QString why;
    if (!SaveTo(chosen, master, &why)) {
        setData(QStringLiteral("File"), data);
        for (qsizetype i = 0; i < Nodes.count(); ++i)
            Nodes[i]->note = notes[i];
        GeneralU::ShowAlert(kNotSaved,
                            QStringLiteral("\"%1\" could not be written: %2; nothing was changed.").arg(path, why),
                            viewWindow(*this));
        return false;
    }
    if (!master) {
        setExample(false);
        itsFile = chosen;
        MarkSaved();
        if (title)
            *title = FileU::StripExtension(chosen.name());
        // The window holds another file now.
        if (FileU::OwnFileSave::saved)
            FileU::OwnFileSave::saved();
        if (FileU::OwnFileSave::savedIn)
            FileU::OwnFileSave::savedIn(chosen, viewWindow(*this));
    }
    return true;
}

void Map::AddCreator(const QString& name, const QString& detail, const fw::FolderItem& file1,
                     const fw::FolderItem& file2) {
    setData(QStringLiteral("Creator"), detail.isEmpty() ? name : name + GeneralU::gDEL + detail);
    QString ids = file1.isNull() ? QString() : FileU::GetFID(file1, itsFile);
    if (!file2.isNull())
        ids += GeneralU::gEOL + FileU::GetFID(file2, itsFile);
    if (!ids.isEmpty())
        setData(QStringLiteral("File"), ids);
}

void Map::FixFIDs(const fw::FolderItem& newFile) {
    const QString scheme = QStringLiteral("file://");
    for (const fw::Ref<Node>& n : Nodes) {
        if (!n->note.startsWith(scheme))
            continue;
        // Notes keep CR as their line break (Node::CleanText).
        const QString id = n->note.section(QLatin1Char('\r'), 0, 0);
        QString fixed = id;
        FileU::GetFolderItemFromFID(fixed, newFile);
        if (fixed != id)
            n->note = fixed + n->note.mid(id.size());
    }
    QStringList files = Data(QStringLiteral("File")).split(GeneralU::gEOL);
    bool changed = false;
    for (QString& line : files) {
        if (!line.startsWith(scheme))
            continue;
        QString fixed = line;
        FileU::GetFolderItemFromFID(fixed, newFile);
        changed = changed || fixed != line;
        line = fixed;
    }
    if (changed)
        setData(QStringLiteral("File"), files.join(GeneralU::gEOL));
}

fw::Window* Map::Open() {
    if (itsFile.isNull() || !WindowOpener)
        return nullptr;
    return WindowOpener(*this);
}

void Map::AddLocalScripts() {
    if (const fw::Ref<MapView> view = itsCanvas())
        view->AddLocalScripts();
}

void Map::ScriptRunLast() {
    const fw::Ref<MapView> view = itsCanvas();
    if (!view)
        return;
    const QString last = Data(QStringLiteral("LastScript"));
    if (last.isEmpty())
        return;
    setData(QStringLiteral("InteractScript"), QLatin1Char('/') + last + QLatin1Char('/'));
    view->ScriptInteract(QStringLiteral("Run"), QString());
}

} // namespace tv
