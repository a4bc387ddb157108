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

#include <cstdio>

#include <QFile>

#include "app/KeptWorkNotice.h"
#include "app/PeriodicKeep.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/Window.h"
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

// The window's document as its Save writes it, the window's own records in
// it, asking nothing (the editors in progress were taken in before); no
// extension for a window that holds no document of the user's. A document
// its Save would refuse, since it would not open again as it is, is kept
// whole as its text in a text file.
// With `inPieces`, a document comes as what writes it in pieces, so that a
// long one is kept without its whole text in memory: only on the main
// thread, where the pane lives.
Kept documentOf(fw::Window* w, bool inPieces = false) {
    if (auto* text = dynamic_cast<TextWindow*>(w))
        return {text->txt()->fileText(), QStringLiteral(".txt"), text->txt()->itsBOM};
    if (auto* doc = dynamic_cast<FWindow*>(w)) {
        if (inPieces)
            return {QString(), QStringLiteral(".tavrodoc"), true, QString(),
                    [pane = doc->ftc()](const std::function<void(QStringView)>& put) { pane->writeFileXML(put); }};
        return {nonEmpty(doc->ftc()->fileXML()), QStringLiteral(".tavrodoc")};
    }
    if (auto* script = dynamic_cast<FSWindow*>(w))
        return {script->ftc()->fileText(), QStringLiteral(".tavroscript"), false};
    if (auto* grids = dynamic_cast<GridsWindow*>(w)) {
        QString leftOut;
        QString body = nonEmpty(grids->EncodeAsItStands(leftOut));
        return {std::move(body), QStringLiteral(".tgrids"), true, leftOut};
    }
    if (auto* net = dynamic_cast<MapWindow*>(w)) {
        net->SaveWindowProperties();
        Map& map = *net->itsMapCanvas().itsMap;
        QString text = nonEmpty(map.Encode(false, false));
        if (const QString why = map.WhyNotReadable(); !why.isEmpty())
            return {std::move(text), QStringLiteral(".txt"), true,
                    QStringLiteral("in this net %1, so it is kept as text, not as a net").arg(why)};
        return {std::move(text), QStringLiteral(".tnet")};
    }
    if (GridWindow* g = GridWindow::OfWindow(w)) {
        g->WindowPropertiesSave();
        Grid& grid = *g->Document();
        QString text = nonEmpty(grid.Encode(QStringLiteral("TavroGrid")));
        if (const QString why = grid.WhyNotSaved(); !why.isEmpty())
            return {std::move(text), QStringLiteral(".txt"), true,
                    QStringLiteral("in this grid %1, so it is kept as text, not as a grid").arg(why)};
        return {std::move(text), QStringLiteral(".tgrid")};
    }
    return {};
}

// Words still being typed are work too: they are taken in as Save and Quit
// take them. A window whose editors fail to hand them over is kept as it
// stands.
void takeInEdits(fw::Window* w) {
    try {
        w->takeInEdits();
    } catch (const fw::RuntimeException& e) {
        std::fprintf(stderr, "Tavro: what was being typed in \"%s\" could not be taken in: %s\n",
                     qPrintable(w->title()), qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Tavro: what was being typed in \"%s\" could not be taken in: %s\n",
                     qPrintable(w->title()), e.what());
    }
}

} // namespace

fw::FolderItem TavroApp::KeptWorkFolder() const {
    return FDoc.isNull() ? fw::FolderItem() : FDoc.child(QStringLiteral("Unsaved Work"));
}

std::optional<KeptWorkStore::Work> TavroApp::WorkOf(fw::Window* w) {
    // The round every few minutes runs behind the user's back: nothing it
    // meets on the way may ask.
    const fw::NothingAsked nothingAsked;
    // Words still being typed are in the copy, the typing left as it is.
    Kept work;
    w->withEditsSeen([&] { work = documentOf(w); });
    if (work.extension.isEmpty())
        return std::nullopt;
    const fw::FolderItem original = DocumentFileOf(w);
    return KeptWorkStore::Work{work.text, work.extension, work.bom, w->title(),
                               original.isNull() ? QString() : original.nativePath()};
}

QList<fw::FolderItem> TavroApp::KeepUnsavedWork() {
    // A question or alert on the way (a value refused as it is taken in)
    // would wait for nobody.
    const fw::NothingAsked nothingAsked;
    // The keeping every few minutes ends here; each window's copy of it is
    // written over with the work as it stands, and stays where this end is
    // cut short before it.
    PeriodicKeep& periodic = PeriodicKeep::Instance();
    periodic.Stop();
    QList<fw::FolderItem> kept;
    const QString stamp = KeptWorkStore::Stamp();
    const KeptWorkStore store(FDoc);
    for (fw::Window* w : fw::Window::windows()) {
        takeInEdits(w);
        if (!w->holdsUsersWork())
            continue;
        const QString title = w->title();
        const fw::FolderItem own = DocumentFileOf(w);
        const QString original = own.isNull() ? QString() : own.nativePath();
        QString why;
        try {
            const Kept work = documentOf(w, true);
            if (work.extension.isEmpty())
                continue;
            const KeptWorkStore::Outcome outcome = store.Keep(
                {work.text, work.extension, work.bom, title, original, work.pieces}, stamp, periodic.FileOf(w));
            if (outcome.kept()) {
                kept.append(outcome.file);
                std::fprintf(stderr, "Tavro: the unsaved work of \"%s\" was kept in %s%s\n", qPrintable(title),
                             qPrintable(outcome.file.nativePath()),
                             qPrintable(work.note.isEmpty() ? QString() : QStringLiteral(": ") + work.note));
                continue;
            }
            // The store has listed it as not kept.
            why = outcome.why;
        } catch (const fw::RuntimeException& e) {
            why = e.message();
            store.ListNotKept(title, original, why);
        } catch (const std::exception& e) {
            // One window's failure (out of memory, say) keeps no other
            // window's work from being kept.
            why = QString::fromUtf8(e.what());
            store.ListNotKept(title, original, why);
        }
        std::fprintf(stderr, "Tavro: the unsaved work of \"%s\" could not be kept: %s\n", qPrintable(title),
                     qPrintable(why));
    }
    std::fflush(stderr);
    return kept;
}

fw::Window* TavroApp::TellKeptWork() {
    const QList<KeptWorkStore::Found> found = KeptWorkStore(FDoc).FindListed();
    if (found.isEmpty())
        return nullptr;
    // Told once the user has closed the notice: a start that ends while it
    // shows (a crash, a kill, the session's end) tells again.
    return KeptWorkNotice::Show(found, [found, documents = FDoc] { KeptWorkStore(documents).MarkTold(found); });
}

} // namespace tv
