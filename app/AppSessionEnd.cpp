// The program's end without questions (a SIGTERM as the desktop session
// ends): the unsaved work of every window is kept in files of its own, since
// nobody is there to say Save, Don't Save or where.
//
// Each window's document is written as its kind's Save writes it, into a new
// file of "<documents>/Tavrola/Unsaved Work"; the window's own file keeps
// what it held (replacing it would be a save nobody asked for). A window
// whose document cannot be written (a grid holding a number no file can
// hold) is named on the error output with the reason, and the others are
// kept all the same.
#include "app/App.h"

#include <cstdio>

#include <QDateTime>

#include "collection/ui/GridsWindow.h"
#include "document/FDocument.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Exceptions.h"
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

namespace tv {

namespace {

struct Kept {
    QString text;
    QString extension;
};

// The window's document as its Save writes it; no extension for a window
// that holds no document of the user's.
Kept documentOf(fw::Window* w) {
    if (auto* text = dynamic_cast<TextWindow*>(w))
        return {text->txt()->text(), QStringLiteral(".txt")};
    if (auto* doc = dynamic_cast<FWindow*>(w))
        return {doc->ftc()->getDoc()->getXML(), QStringLiteral(".tavrodoc")};
    if (auto* script = dynamic_cast<FSWindow*>(w))
        return {script->ftc()->itsText(), QStringLiteral(".tavroscript")};
    if (auto* grids = dynamic_cast<GridsWindow*>(w))
        return {grids->Encode(), QStringLiteral(".tgrids")};
    if (auto* net = dynamic_cast<MapWindow*>(w))
        return {net->itsMapCanvas().itsMap->Encode(false, false), QStringLiteral(".tnet")};
    for (const fw::Ref<GridWindow>& g : GridWindow::OpenWindows())
        if (g->window() == w) {
            if (const QString why = g->Document()->WhyNotSaved(); !why.isEmpty())
                throw fw::InvalidArgumentException(why);
            return {g->Document()->Encode(QStringLiteral("TavroGrid")), QStringLiteral(".tgrid")};
        }
    return {};
}

// "<title> <date> <time><extension>", with a number before the extension
// when that name is taken; a title that is no file name ("a/b", ".x") is
// made one.
fw::FolderItem freshFile(const fw::FolderItem& folder, const QString& title, const QString& stamp,
                         const QString& extension) {
    QString base = title;
    base.replace(QLatin1Char('/'), QLatin1Char('-')).remove(QChar(0));
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    base = (base.trimmed().isEmpty() ? QStringLiteral("Untitled") : base.trimmed()) + QLatin1Char(' ') + stamp;
    fw::FolderItem file = folder.child(base + extension);
    for (int n = 2; !file.isNull() && file.exists(); ++n)
        file = folder.child(QStringLiteral("%1 %2%3").arg(base).arg(n).arg(extension));
    return file;
}

} // namespace

QList<fw::FolderItem> TavroApp::KeepUnsavedWork() {
    QList<fw::FolderItem> kept;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const fw::FolderItem folder = FDoc.isNull() ? fw::FolderItem() : FDoc.child(QStringLiteral("Unsaved Work"));
    for (fw::Window* w : fw::Window::windows()) {
        if (!w->hasUnsavedChanges())
            continue;
        const QString title = w->title();
        QString why;
        try {
            const Kept work = documentOf(w);
            if (work.extension.isEmpty())
                continue;
            if (folder.isNull())
                why = QStringLiteral("there is no documents folder");
            else if (!folder.exists())
                folder.createAsFolder();
            const fw::FolderItem file =
                why.isEmpty() ? freshFile(folder, title, stamp, work.extension) : fw::FolderItem();
            if (why.isEmpty() && FileU::SaveData(work.text, QStringLiteral("Tavro Text"), file, true, &why)) {
                kept.append(file);
                std::fprintf(stderr, "Tavro: the unsaved work of \"%s\" was kept in %s\n", qPrintable(title),
                             qPrintable(file.nativePath()));
                continue;
            }
        } catch (const fw::RuntimeException& e) {
            why = e.message();
        } catch (const std::exception& e) {
            // One window's failure (out of memory, say) keeps no other
            // window's work from being kept.
            why = QString::fromUtf8(e.what());
        }
        std::fprintf(stderr, "Tavro: the unsaved work of \"%s\" could not be kept: %s\n", qPrintable(title),
                     qPrintable(why));
    }
    std::fflush(stderr);
    return kept;
}

} // namespace tv
