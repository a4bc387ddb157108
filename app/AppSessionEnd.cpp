// The program's end without questions (a SIGTERM as the desktop session
// ends, a lost display): the unsaved work of every window is kept in files
// of its own, since nobody is there to say Save, Don't Save or where.
//
// Each window's document is written as its kind's Save writes it (a text
// with its own line ends and mark, a script with LF and no mark), over the
// copy the keeping every few minutes made of it (app/PeriodicKeep.h) or into
// a new file of "<documents>/Tavrola/Unsaved Work", or of the folders after
// it where that cannot be written (util/KeptWorkStore.h); the window's own
// file keeps what it held (replacing it would be a save nobody asked for). A
// name past the file system's limit is cut to fit, and a file that cannot be
// written under its name is written under a short one. A window whose
// document cannot be written at all (a grid holding a number no file can
// hold, no folder that takes it) is named on the error output with the
// reason and listed as not kept, and the others are kept all the same. A net that its Save would refuse since it would not read back
// (a node past what a net file holds, a data value no file holds as a
// number) is kept whole as its net text in a text file, not as a net file,
// and the reason goes to the error output. The list beside the kept files
// (util/KeptWork.h), written as each is kept, says where each came from,
// and the next start tells the user of them once (TellKeptWork).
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
    // Why the work is kept in another kind of file than its Save writes.
    QString otherKind{};
};

// The window's document as its Save writes it; no extension for a window
// that holds no document of the user's.
Kept documentOf(fw::Window* w) {
    if (auto* text = dynamic_cast<TextWindow*>(w))
        return {text->txt()->fileText(), QStringLiteral(".txt"), text->txt()->itsBOM};
    if (auto* doc = dynamic_cast<FWindow*>(w))
        return {doc->ftc()->fileXML(), QStringLiteral(".tavrodoc")};
    if (auto* script = dynamic_cast<FSWindow*>(w))
        return {script->ftc()->fileText(), QStringLiteral(".tavroscript"), false};
    if (auto* grids = dynamic_cast<GridsWindow*>(w))
        return {grids->Encode(), QStringLiteral(".tgrids")};
    if (auto* net = dynamic_cast<MapWindow*>(w)) {
        Map& map = *net->itsMapCanvas().itsMap;
        // A net file that would not open again keeps the work from the user.
        if (const QString why = map.WhyNotReadable(); !why.isEmpty())
            return {map.Encode(false, false), QStringLiteral(".txt"), true,
                    QStringLiteral("in this net %1, so it is kept as text, not as a net").arg(why)};
        return {map.Encode(false, false), QStringLiteral(".tnet")};
    }
    for (const fw::Ref<GridWindow>& g : GridWindow::OpenWindows())
        if (g->window() == w) {
            if (const QString why = g->Document()->WhyNotSaved(); !why.isEmpty())
                throw fw::InvalidArgumentException(why);
            return {g->Document()->Encode(QStringLiteral("TavroGrid")), QStringLiteral(".tgrid")};
        }
    return {};
}

} // namespace

fw::FolderItem TavroApp::KeptWorkFolder() const {
    return FDoc.isNull() ? fw::FolderItem() : FDoc.child(QStringLiteral("Unsaved Work"));
}

std::optional<KeptWorkStore::Work> TavroApp::WorkOf(fw::Window* w) {
    const Kept work = documentOf(w);
    if (work.extension.isEmpty())
        return std::nullopt;
    const fw::FolderItem original = DocumentFileOf(w);
    return KeptWorkStore::Work{work.text, work.extension, work.bom, w->title(),
                               original.isNull() ? QString() : original.nativePath()};
}

QList<fw::FolderItem> TavroApp::KeepUnsavedWork() {
    // The keeping every few minutes ends here; each window's copy of it is
    // written over with the work as it stands, and stays where this end is
    // cut short before it.
    PeriodicKeep& periodic = PeriodicKeep::Instance();
    periodic.Stop();
    QList<fw::FolderItem> kept;
    const QString stamp = KeptWorkStore::Stamp();
    const KeptWorkStore store(FDoc);
    for (fw::Window* w : fw::Window::windows()) {
        if (!w->hasUnsavedChanges())
            continue;
        const QString title = w->title();
        const fw::FolderItem own = DocumentFileOf(w);
        const QString original = own.isNull() ? QString() : own.nativePath();
        QString why;
        try {
            const Kept work = documentOf(w);
            if (work.extension.isEmpty())
                continue;
            const KeptWorkStore::Outcome outcome =
                store.Keep({work.text, work.extension, work.bom, title, original}, stamp, periodic.FileOf(w));
            if (outcome.kept()) {
                kept.append(outcome.file);
                std::fprintf(stderr, "Tavro: the unsaved work of \"%s\" was kept in %s%s\n", qPrintable(title),
                             qPrintable(outcome.file.nativePath()),
                             qPrintable(work.otherKind.isEmpty() ? QString() : QStringLiteral(": ") + work.otherKind));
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
