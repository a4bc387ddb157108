// The program's end without questions (a SIGTERM as the desktop session
// ends, a lost display): the unsaved work of every window is kept in files
// of its own, since nobody is there to say Save, Don't Save or where.
//
// Words still being typed (a field never left, a list cell open, a net's
// label not yet confirmed) are taken in first, as Save and Quit take them.
// Nothing is asked on the way: each window is kept as it stands. Each
// window's document is written as its kind's Save writes it, with the
// window's own records in it (a text with its own line ends and mark, a
// script with LF and no mark, a grid with its window and list records, a
// collection with its grid list as the user left it, a content analysis
// that uses grids removed from the list left out and said so), over the copy the keeping every few minutes made
// of it (app/PeriodicKeep.h) or into a new file of "<documents>/Tavrola/
// Unsaved Work", or of the folders after it where that cannot be written
// (util/KeptWorkStore.h); the window's own file keeps what it held
// (replacing it would be a save nobody asked for). A name past the file
// system's limit is cut to fit, and a file that cannot be written under its
// name is written under a short one. A grid or net that its Save would
// refuse since it would not read back (a number no file holds, a key that
// would end its record, a node past what a net file holds) is kept whole as
// its text in a text file, and the reason goes to the error output. A
// window whose work cannot be kept at all (a write that fails, a document
// that comes out empty, no folder that takes it) is named on the error
// output with the reason and listed as not kept, never as kept; the others
// are kept all the same. The list beside the kept files (util/KeptWork.h),
// written as each is kept, says where each came from, and the next start
// tells the user of them once (TellKeptWork).
// Only files are written on the way out: the display may be gone.
#include "app/App.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include <QFile>
#include <QPointer>

#include "app/KeptWorkNotice.h"
#include "app/PeriodicKeep.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/NetworkOnly.h"
#include "framework/core/Thread.h"
#include "framework/gui/Application.h"
#include "framework/gui/Window.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "script/FSPane.h"
#include "script/FSWindow.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"
#include "util/FileU.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"
#include "util/ui/cListBox.h"
#include "util/KeptWorkStore.h"

namespace tv {

namespace {

struct Kept {
    QString text;
    QString extension;
    // Written after a byte-order mark, as the kind's Save writes it.
    bool bom = true;
    // How the kept file differs from what the kind's Save writes (another
    // kind of file, a part left out), in words; "" when it is the same.
    QString note{};
    // Where set, what writes the document in pieces in place of `text`.
    FileU::TextPieces pieces{};
};

// A document of a kind that is never empty: an empty text is no work kept.
QString nonEmpty(QString text) {
    if (text.isEmpty())
        throw fw::RuntimeException(QStringLiteral("its document came out empty"));
    return text;
}

// A grid as its Save writes it, a record at a time: a grid its Save would
// refuse, since it would not open again as it is, is kept as its text in a
// text file. The grid is to stay as long as the pieces are written.
Kept gridWork(Grid& grid) {
    Kept kept{QString(), QStringLiteral(".tgrid")};
    if (const QString why = grid.WhyNotSaved(); !why.isEmpty())
        kept = {QString(), QStringLiteral(".txt"), true,
                QStringLiteral("in this grid %1, so it is kept as text, not as a grid").arg(why)};
    kept.pieces = [&grid](const std::function<void(QStringView)>& put) {
        grid.EncodeInPieces(QStringLiteral("TavroGrid"), put);
    };
    return kept;
}

// The window's document as its Save writes it, the window's own records in
// it, asking nothing (the editors in progress were taken in before); no
// extension for a window that holds no document of the user's. A document
// its Save would refuse, since it would not open again as it is, is kept
// whole as its text in a text file.
// With `inPieces`, a text, script or document comes as what writes it in
// pieces, so that a long one is kept without its whole text in memory: only
// on the main thread, where the pane lives; a grid, net or collection so
// too, written before the window changes.
Kept documentOf(fw::Window* w, bool inPieces = false) {
    if (auto* text = dynamic_cast<TextWindow*>(w)) {
        EditPane* pane = text->txt();
        if (inPieces)
            return {QString(), QStringLiteral(".txt"), pane->itsBOM, QString(),
                    [pane](const std::function<void(QStringView)>& put) { pane->writeFileText(put); }};
        return {pane->fileText(), QStringLiteral(".txt"), pane->itsBOM};
    }
    if (auto* doc = dynamic_cast<FWindow*>(w)) {
        if (inPieces)
            return {QString(), QStringLiteral(".tavrodoc"), true, QString(),
                    [pane = doc->ftc()](const std::function<void(QStringView)>& put) {
                        pane->writeFileXMLThatOpensAgain(put);
                    }};
        // What would not open again is not kept as if it would: the store
        // lists it as not kept, in the words of a Save's refusal.
        QString xml = nonEmpty(doc->ftc()->fileXML());
        FPane::checkOpensAgain(xml);
        return {std::move(xml), QStringLiteral(".tavrodoc")};
    }
    if (auto* script = dynamic_cast<FSWindow*>(w)) {
        FSPane* pane = script->ftc();
        if (inPieces)
            return {QString(), QStringLiteral(".tavroscript"), pane->itsFileForm.bom, QString(),
                    [pane](const std::function<void(QStringView)>& put) { pane->writeFileText(put); }};
        return {pane->fileText(), QStringLiteral(".tavroscript"), pane->itsFileForm.bom};
    }
    if (auto* grids = dynamic_cast<GridsWindow*>(w)) {
        if (!inPieces) {
            QString leftOut;
            QString body = nonEmpty(grids->EncodeAsItStands(leftOut));
            return {std::move(body), QStringLiteral(".tgrids"), true, leftOut};
        }
        // Its rows taken at once; its text written a line at a time.
        auto encoding = std::make_shared<GridsWindow::EncodingInParts>(*grids, true);
        encoding->takeSome(std::numeric_limits<double>::infinity());
        return {QString(), QStringLiteral(".tgrids"), true, encoding->leftOut(),
                [encoding](const std::function<void(QStringView)>& put) { encoding->writeBody(put); }};
    }
    if (auto* net = dynamic_cast<MapWindow*>(w)) {
        net->SaveWindowProperties();
        Map& map = *net->itsMapCanvas().itsMap;
        Kept kept{QString(), QStringLiteral(".tnet")};
        if (const QString why = map.WhyNotReadable(); !why.isEmpty())
            kept = {QString(), QStringLiteral(".txt"), true,
                    QStringLiteral("in this net %1, so it is kept as text, not as a net").arg(why)};
        if (inPieces)
            kept.pieces = [&map](const std::function<void(QStringView)>& put) { map.EncodeInPieces(put); };
        else
            kept.text = nonEmpty(map.Encode(false, false));
        return kept;
    }
    if (GridWindow* g = GridWindow::OfWindow(w)) {
        g->WindowPropertiesSave();
        Grid& grid = *g->Document();
        Kept kept = gridWork(grid);
        if (!inPieces) {
            kept.pieces = {};
            kept.text = nonEmpty(grid.Encode(QStringLiteral("TavroGrid")));
        }
        return kept;
    }
    return {};
}

// What the window's work comes to, roughly, in characters, worked out from
// counts its document holds (nothing encoded): the end keeps the small
// windows first, so that a short grace keeps them while a large grid waits.
double sizeOf(fw::Window* w) {
    if (auto* text = dynamic_cast<TextWindow*>(w))
        return text->txt()->textLength();
    if (auto* doc = dynamic_cast<FWindow*>(w)) {
        // A document's records and runs weigh on its text.
        const auto d = doc->ftc()->getDoc();
        return d ? 4.0 * double(d->getLength()) : 0;
    }
    if (auto* script = dynamic_cast<FSWindow*>(w)) {
        const auto d = script->ftc()->getDoc();
        return d ? double(d->getLength()) : 0;
    }
    if (auto* grids = dynamic_cast<GridsWindow*>(w))
        return 64.0 * grids->LFiles->rowCount();
    if (auto* net = dynamic_cast<MapWindow*>(w)) {
        const Map* map = net->itsMapCanvas().itsMap.get();
        return map ? 200.0 * double(map->CountNodes()) : 0;
    }
    if (GridWindow* g = GridWindow::OfWindow(w)) {
        Grid& grid = *g->Document();
        const double constructs = double(grid.Constructs->Count());
        const double elements = double(grid.Elements->Count());
        return 2 * constructs * elements + 32 * (constructs + elements);
    }
    return 0;
}

// A grid's work for the keep every few minutes: copied a part at a time on
// the main thread, encoded on the writing thread. Words still being typed,
// taken as they stood when the round began, go into the whole copy, never
// into the window's grid, which stays as it is across the parts.
class GridCopying : public PeriodicKeep::Copying {
public:
    GridCopying(fw::Ref<Grid> grid, GridWindow::TypedEdits typed)
        : grid_(std::move(grid)), copying_(*grid_), typed_(std::move(typed)) {}
    bool copySome(double untilMicroseconds) override {
        if (!copying_.copySome(untilMicroseconds))
            return false;
        typed_.putInto(*copying_.copy());
        typed_ = {};
        return true;
    }
    void make(KeptWorkStore::Work& work, QString& note) override {
        // Written in pieces as the store writes it: the copy stays until then.
        Kept kept = gridWork(*copying_.copy());
        work.pieces = std::move(kept.pieces);
        work.extension = kept.extension;
        note = kept.note;
    }
    void drop() override { copying_.dropContents(); }

private:
    // The grid copied: kept while its copy is made.
    fw::Ref<Grid> grid_;
    Grid::CopyingToEncode copying_;
    GridWindow::TypedEdits typed_;
};

// A collection's the same way: its rows taken in parts, its text made on
// the writing thread.
class CollectionCopying : public PeriodicKeep::Copying {
public:
    explicit CollectionCopying(GridsWindow& w) : encoding_(w, true) {}
    bool copySome(double untilMicroseconds) override { return encoding_.takeSome(untilMicroseconds); }
    void make(KeptWorkStore::Work& work, QString& note) override {
        work.pieces = [this](const std::function<void(QStringView)>& put) { encoding_.writeBody(put); };
        note = encoding_.leftOut();
    }
    void drop() override {}

private:
    GridsWindow::EncodingInParts encoding_;
};

// A net's the same way: its text written a run of records at a time on the
// main thread, between the user's events, and handed to the writing thread
// as the runs written; the window's net is never reached from there.
class NetCopying : public PeriodicKeep::Copying {
public:
    NetCopying(MapCanvas& canvas, QString note)
        : canvas_(&canvas), net_(canvas.itsMap), text_(*net_), note_(std::move(note)) {}
    bool copySome(double untilMicroseconds) override {
        // A gesture moves nodes without marking the net changed until its
        // release (which does, when anything moved): no part is written
        // meanwhile, so that every part is of the net as it stands between
        // gestures.
        if (canvas_ && canvas_->mouseDown)
            return false;
        return text_.writeSome(untilMicroseconds, [this](QStringView run) { runs_.push_back(run.toString()); });
    }
    void make(KeptWorkStore::Work& work, QString& note) override {
        work.pieces = [this](const std::function<void(QStringView)>& put) {
            for (const QString& run : runs_)
                put(run);
        };
        note = note_;
    }
    void drop() override { runs_.clear(); }

private:
    QPointer<MapCanvas> canvas_;
    // The net copied: kept while its text is written.
    fw::Ref<Map> net_;
    Map::TextInParts text_;
    QString note_;
    std::vector<QString> runs_;
};

// Words still being typed are work too: they are taken in as Save and Quit
// take them. A window whose editors fail to hand them over is kept as it
// stands.
void takeInEdits(fw::Window* w) {
    try {
        w->takeInEdits();
    } catch (...) {
        std::fprintf(stderr, "Tavro: what was being typed in \"%s\" could not be taken in: %s\n",
                     qPrintable(w->shownTitle()),
                     qPrintable(KeptWorkStore::FailureInWords(std::current_exception())));
    }
}

} // namespace

fw::FolderItem TavroApp::KeptWorkFolder() const {
    return FDoc.isNull() ? fw::FolderItem() : FDoc.child(QStringLiteral("Unsaved Work"));
}

std::optional<PeriodicKeep::Taken> TavroApp::WorkOf(fw::Window* w) {
    // The round every few minutes runs behind the user's back: nothing it
    // meets on the way may ask.
    const fw::NothingAsked nothingAsked;
    const fw::FolderItem original = DocumentFileOf(w);
    const QString path = original.isNull() ? QString() : original.nativePath();
    // Words still being typed are in the copy, the typing left as it is.
    // A grid's are taken now and put into its copy made in parts; a
    // collection's stand in the document only while it is read at once, so
    // one with a field being typed is read whole this round, and in parts,
    // off the main thread, otherwise.
    const bool typing = w->holdsEditsTyped();
    if (GridWindow* g = GridWindow::OfWindow(w)) {
        g->WindowPropertiesSave();
        // Its extension and text are the writing thread's to find.
        return PeriodicKeep::Taken{{QString(), QStringLiteral(".tgrid"), true, w->shownTitle(), path},
                                   QString(), std::make_shared<GridCopying>(g->Document(), g->EditsTypedNow())};
    }
    if (auto* grids = dynamic_cast<GridsWindow*>(w); grids && !typing)
        return PeriodicKeep::Taken{{QString(), QStringLiteral(".tgrids"), true, w->shownTitle(), path},
                                   QString(), std::make_shared<CollectionCopying>(*grids)};
    // A net with words being typed in its editors is read whole, with the
    // words seen; in parts otherwise.
    if (auto* net = dynamic_cast<MapWindow*>(w); net && !typing) {
        net->SaveWindowProperties();
        MapCanvas& canvas = net->itsMapCanvas();
        const fw::Ref<Map> map = canvas.itsMap;
        if (const QString why = map->WhyNotReadable(); !why.isEmpty())
            return PeriodicKeep::Taken{{QString(), QStringLiteral(".txt"), true, w->shownTitle(), path},
                                       QString(),
                                       std::make_shared<NetCopying>(
                                           canvas, QStringLiteral("in this net %1, so it is kept as text, not as a net")
                                                    .arg(why))};
        return PeriodicKeep::Taken{{QString(), QStringLiteral(".tnet"), true, w->shownTitle(), path}, QString(),
                                   std::make_shared<NetCopying>(canvas, QString())};
    }
    Kept work;
    w->withEditsSeen([&] { work = documentOf(w); });
    if (work.extension.isEmpty())
        return std::nullopt;
    return PeriodicKeep::Taken{{std::move(work.text), work.extension, work.bom, w->shownTitle(), path}, work.note};
}

quint64 TavroApp::WorkStampOf(fw::Window* w) {
    // The changed flags count their raising: every edit raises them. The
    // title the window shows is part of its work's line: a window that
    // comes to read "Untitled (2)" when another goes is listed so anew.
    const quint64 own = qHashMulti(0, w->workStamp(), w->shownTitle());
    if (auto* text = dynamic_cast<TextWindow*>(w))
        return qHashMulti(0, own, text->txt()->XChanged.raised());
    // A document's and a script's length besides: a change that raised
    // nothing but moved the text is a change all the same.
    if (auto* doc = dynamic_cast<FWindow*>(w)) {
        const auto d = doc->ftc()->getDoc();
        return qHashMulti(0, own, doc->ftc()->XChanged.raised(), d.get(), d ? d->getLength() : 0);
    }
    if (auto* script = dynamic_cast<FSWindow*>(w)) {
        // Its pane moves the window's own stamp at every change of its text.
        const auto d = script->ftc()->getDoc();
        return qHashMulti(0, own, d.get(), d ? d->getLength() : 0);
    }
    if (auto* grids = dynamic_cast<GridsWindow*>(w))
        return qHashMulti(0, own, grids->XChanged.raised());
    if (auto* net = dynamic_cast<MapWindow*>(w)) {
        const Map* map = net->itsMapCanvas().itsMap.get();
        return qHashMulti(0, own, map, map ? map->XChanged.raised() : 0);
    }
    if (GridWindow* g = GridWindow::OfWindow(w))
        return qHashMulti(0, own, g->Document().get(), g->Changed.raised());
    return own;
}

QList<fw::FolderItem> TavroApp::KeepUnsavedWork() {
    // A question or alert on the way (a value refused as it is taken in)
    // would wait for nobody.
    const fw::NothingAsked nothingAsked;
    // The keeping every few minutes ends here; each window's copy of it is
    // written over with the work as it stands, and stays where this end is
    // cut short before it. A copy still being written goes on meanwhile:
    // only its own window waits for it.
    PeriodicKeep& periodic = PeriodicKeep::Instance();
    periodic.StopRounds();
    QList<fw::FolderItem> kept;
    const QString stamp = KeptWorkStore::Stamp();
    const KeptWorkStore store(FDoc);
    // The smallest first, each listed as it is written: an end cut short
    // keeps the most windows.
    struct Sized {
        fw::Window* w;
        double size;
    };
    std::vector<Sized> windows;
    for (fw::Window* w : fw::Window::windows()) {
        takeInEdits(w);
        if (w->holdsUsersWork())
            windows.push_back({w, sizeOf(w)});
    }
    std::stable_sort(windows.begin(), windows.end(), [](const Sized& a, const Sized& b) { return a.size < b.size; });
    for (const Sized& sized : windows) {
        fw::Window* w = sized.w;
        const QString title = w->shownTitle();
        const fw::FolderItem own = DocumentFileOf(w);
        const QString original = own.isNull() ? QString() : own.nativePath();
        const auto told = [&](const fw::FolderItem& file, const QString& note) {
            kept.append(file);
            // One line a window, whatever its title or file name holds.
            std::fprintf(stderr, "Tavro: the unsaved work of \"%s\" was kept in %s%s\n",
                         qPrintable(StringU::ShownOnOneLine(title)),
                         qPrintable(StringU::ShownOnOneLine(file.nativePath())),
                         qPrintable(note.isEmpty() ? QString() : QStringLiteral(": ") + StringU::ShownOnOneLine(note)));
        };
        periodic.WaitFor(w);
        // Its copy of the last round holds the work as it stands: written already.
        if (const PeriodicKeep::Current current = periodic.CurrentFileOf(w); !current.file.isNull()) {
            told(current.file, current.note);
            continue;
        }
        QString why;
        try {
            const Kept work = documentOf(w, true);
            if (work.extension.isEmpty())
                continue;
            const KeptWorkStore::Outcome outcome = store.Keep(
                {work.text, work.extension, work.bom, title, original, work.pieces}, stamp, periodic.FileOf(w));
            if (outcome.kept()) {
                told(outcome.file, work.note);
                continue;
            }
            // The store has listed it as not kept.
            why = outcome.why;
        } catch (...) {
            // One window's failure (out of memory, say) keeps no other
            // window's work from being kept.
            why = KeptWorkStore::FailureInWords(std::current_exception());
            store.ListNotKept(title, original, why);
        }
        std::fprintf(stderr, "Tavro: the unsaved work of \"%s\" could not be kept: %s\n",
                     qPrintable(StringU::ShownOnOneLine(title)), qPrintable(StringU::ShownOnOneLine(why)));
    }
    std::fflush(stderr);
    // The work is kept: the writing thread, letting a copy go, is done with
    // before the program goes on to its end.
    periodic.WaitWritten();
    return kept;
}

fw::Window* TavroApp::TellKeptWork() {
    // The lists are read on a thread of their own, the main loop serving the
    // network and a signal meanwhile: another program that holds a list's
    // lock holds the read for up to seconds. Where no thread can be had, the
    // lists are read here.
    QList<KeptWorkStore::Found> found;
    const auto read = [&found, documents = FDoc] { found = KeptWorkStore(documents).FindListed(); };
    std::exception_ptr failed;
    std::atomic<bool> began{false};
    fw::Thread reading;
    reading.setRun([&read, &failed, &began](fw::Thread&) {
        began = true;
        try {
            read();
        } catch (...) {
            failed = std::current_exception();
        }
    });
    try {
        fw::runServingTheNetwork(reading);
    } catch (const fw::OutOfMemoryException&) {
        // A thread that began reads the lists itself: it is waited for, and
        // only where none could be had are they read here.
        reading.wait();
        if (!began.load())
            read();
    }
    if (failed)
        std::rethrow_exception(failed);
    // The program ends: nothing is shown on the way out.
    if (found.isEmpty() || fw::Application::terminationSignalled())
        return nullptr;
    // Told once the user has closed the notice: a start that ends while it
    // shows (a crash, a kill, the session's end) tells again.
    return KeptWorkNotice::Show(found, [found, documents = FDoc] { KeptWorkStore(documents).MarkTold(found); });
}

} // namespace tv
